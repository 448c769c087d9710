/*
 * Repeats a walk: onAnimationEnd hides the pair and arms an alarm, which restarts them at a newly
 * drawn pace.
 */
#include "stages/ancient/o_motherKid.hpp"

namespace game {

void o_motherKid::onCreate() {
    show("spr_motherKid");
    depth = kSlopes;
    animSpeed = pace();
}

void o_motherKid::onAnimationEnd() {
    // Stopped as well as hidden, so the animation cannot end again during the wait.
    animSpeed = 0;
    visible = false;
    alarm[kBack] = chance().integer(5 * R(), 20 * R());
}

void o_motherKid::onAlarm(int n) {
    if (n != kBack) return;
    visible = true;
    frame = 0;
    x = xstart;
    y = ystart;
    animSpeed = pace();
}

} // namespace game
