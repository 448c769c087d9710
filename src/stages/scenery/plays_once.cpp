#include "stages/scenery/plays_once.hpp"

namespace game {

// A derived type picks its image first, then runs this.
void PlaysOnce::onCreate() {
    animSpeed = pace();
    alarm[kNewPace] = 5 * R();
}

void PlaysOnce::onAlarm(int n) {
    if (n == kNewPace && animSpeed != 0) animSpeed = pace();
}

void PlaysOnce::onAnimationEnd() {
    if (played) return;
    played = 1;
    animSpeed = 0;
    frame = 0;
}

void PlaysOnce::describe(nlohmann::ordered_json& out) const {
    out["played"] = played;
}

} // namespace game
