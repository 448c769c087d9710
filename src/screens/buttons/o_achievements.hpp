#pragma once
// The achievements button: on a desktop or in a browser it opens the game's own achievements screen; on a
// phone it shows the online achievements, signing in first when needed, and with no network it only clicks.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_achievements : public o_button {
    OVRA_OBJECT(o_achievements, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
