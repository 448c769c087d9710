/*
 * Plays its animation forward and backward by turns: an alarm that re-arms itself flips the sign
 * of animSpeed.
 */
#include "stages/desert/o_kidsPlaying.hpp"

namespace game {

void o_kidsPlaying::onCreate() {
    show("spr_kidsPlaying");
    depth = kMiddle - 50;
    animSpeed = pace();
    alarm[kTurn] = 5 * R();
}

void o_kidsPlaying::onAlarm(int n) {
    if (n != kTurn) return;
    animSpeed = animSpeed > 0 ? -pace() : pace();
    alarm[kTurn] = 5 * R();
}

} // namespace game
