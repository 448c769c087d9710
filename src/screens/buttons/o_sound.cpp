/*
 * Flips soundEffectsOn, picks the frame from the new value and then calls handleSound, all in user
 * event 0, which the release handler reaches without the base's click.
 */
#include "screens/buttons/o_sound.hpp"

#include "startup/state/start_up_common_vars.hpp"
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
    StartUpCommonVars& common = startUpCommonVars(g());
    common.soundEffectsOn = common.soundEffectsOn == 1 ? 0 : 1;
    frame = common.soundEffectsOn == 1 ? 0 : 1;
    handleSound(game());
    // Reads the value after the flip: 0 to 1 clicks, 1 to 0 stays silent.
    if (common.soundEffectsOn == 1) world().audio().play(clickSound, kClickPriority, false);
}

} // namespace game
