/*
 * Flips soundOn, picks the frame from the new value and then calls handleSound, all in user event
 * 0, which the release handler reaches without the base's click.
 */
#include "screens/buttons/o_music.hpp"

#include "startup/state/start_up_common_vars.hpp"
#include "startup/store.hpp"

namespace game {

void o_music::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_music");
}

void o_music::onTouchReleased(double, double) {
    if (!visible || behindWindow()) return;
    onUserEvent(0);
}

void o_music::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    StartUpCommonVars& common = startUpCommonVars(g());
    // Any value other than 1 becomes 1, so the result is 0 or 1.
    common.soundOn = common.soundOn == 1 ? 0 : 1;
    frame = common.soundOn == 1 ? 0 : 1;
    handleSound(game());
    if (common.soundEffectsOn == 1) world().audio().play(clickSound, kClickPriority, false);
}

} // namespace game
