#pragma once
// The settings button: to the settings screen at once.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_settings : public o_button {
    OVRA_OBJECT(o_settings, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
