#pragma once
// The music toggle: frame 0 while the music is on, frame 1 while it is off. A tap switches the
// music and stores the choice; its click comes after the switch (and only with effects on), not
// before it as with the other buttons.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_music : public o_button {
    OVRA_OBJECT(o_music, o_button)
public:
    void onCreate() override;
    void onTouchReleased(double px, double py) override;
    void onUserEvent(int n) override;
};

} // namespace game
