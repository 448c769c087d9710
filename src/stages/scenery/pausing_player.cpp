/*
 * Stops each play at its pause frame until one alarm resumes it; a second alarm, set at the play's
 * end, draws a new pause frame and starts the next play.
 */
#include "stages/scenery/pausing_player.hpp"

namespace game {

void PausingPlayer::onStep() {
    // A fractional speed can step over the exact pause frame, so reaching or passing it is enough.
    if (pausedThisPlay || animSpeed <= 0 || !pausesMidPlay() || frame < pauseFrame) return;
    pausedThisPlay = 1;
    animSpeed = 0;
    alarm[kPauseEnd] = chance().integer(3 * R(), 6 * R());
}

void PausingPlayer::onAlarm(int n) {
    if (n == kPauseEnd) {
        animSpeed = resumeSpeed();
    } else if (n == kRestEnd) {
        pauseFrame = chance().integer(55, 65);
        pausedThisPlay = 0;
        nextPlay();
    }
}

void PausingPlayer::onAnimationEnd() {
    animSpeed = 0;
    alarm[kRestEnd] = chance().integer(10 * R(), 20 * R());
}

void PausingPlayer::describe(nlohmann::ordered_json& out) const {
    out["pauseFrame"] = pauseFrame;
    out["pausedThisPlay"] = pausedThisPlay;
}

} // namespace game
