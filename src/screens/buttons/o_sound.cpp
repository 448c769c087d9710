#include "screens/buttons/o_sound.hpp"

#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace game {

void o_sound::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_sound");
}

void o_sound::onTouchReleased(double, double) {
    if (behindWindow()) return;
    onUserEvent(0);
}

void o_sound::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    StartUpVars& s = startUpVars(g());
    s.soundEffectsOn = s.soundEffectsOn == 1 ? 0 : 1;
    frame = s.soundEffectsOn == 1 ? 0 : 1;
    handleSound(game());
    if (s.soundEffectsOn == 1) world().audio().play(clickSound, kClickPriority, false);
}

} // namespace game
