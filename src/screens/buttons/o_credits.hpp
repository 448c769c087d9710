#pragma once
// The credits button: to the credits through a room transition.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_credits : public o_button {
    OVRA_OBJECT(o_credits, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
