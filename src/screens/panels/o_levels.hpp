#pragma once
// The levels button of the image-button family: to the level select. On the level completed
// panel it waits for the panel's coin count, as the panel's other buttons do.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_levels : public o_button {
    OVRA_OBJECT(o_levels, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
