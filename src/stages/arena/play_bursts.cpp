/*
 * Runs a cycle of plays and rests: creation starts the first burst, each animation end counts one
 * play off, the last one stops the image and sets an alarm, and that alarm starts the next burst.
 */
#include "stages/arena/play_bursts.hpp"

namespace game {

void PlayBursts::onCreate() {
    show(image_);
    depth = kMiddle - y; // lower in the stands is nearer
    animSpeed = chance().real(pattern_.speedFrom, pattern_.speedTo);
    playsLeft = chance().integer(pattern_.playsFrom, pattern_.playsTo);
    burstStarted();
}

void PlayBursts::onAnimationEnd() {
    if (playsLeft <= 0) return; // resting
    // The last play skips playEnded, so a burst of one play never calls it.
    if (--playsLeft > 0) {
        playEnded();
        return;
    }
    animSpeed = 0;
    alarm[kRestEnd] = chance().integer(pattern_.restFrom * R(), pattern_.restTo * R());
}

void PlayBursts::onAlarm(int n) {
    if (n != kRestEnd) return;
    animSpeed = chance().real(pattern_.againFrom, pattern_.againTo);
    playsLeft = chance().integer(pattern_.playsFrom, pattern_.playsTo);
    burstStarted();
}

void PlayBursts::describe(nlohmann::ordered_json& out) const {
    out["playsLeft"] = playsLeft;
}

} // namespace game
