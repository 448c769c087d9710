#pragma once
// The sound-effects toggle: frame 0 while effects are on, frame 1 while they are off. A tap
// switches them and stores the choice; it clicks only when it switches them on.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_sound : public o_button {
    OVRA_OBJECT(o_sound, o_button)
public:
    void onCreate() override;
    // A release over the toggle always switches, whether it shows or not.
    void onTouchReleased(double px, double py) override;
    void onUserEvent(int n) override;
};

} // namespace game
