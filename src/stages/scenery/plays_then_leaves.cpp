/*
 * Counts the plays down at each animation end and destroys the actor after the last; a count of 1
 * or less still gives one play.
 */
#include "stages/scenery/plays_then_leaves.hpp"

namespace game {

void PlaysThenLeaves::begin(int count, double speed) {
    plays = count;
    frame = 0;
    animSpeed = speed;
}

void PlaysThenLeaves::onAnimationEnd() {
    if (--plays > 0) return;
    animSpeed = 0;
    frame = 0;
    destroy();
}

void PlaysThenLeaves::describe(nlohmann::ordered_json& out) const {
    out["plays"] = plays;
}

} // namespace game
