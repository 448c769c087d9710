/*
 * Starts at a random pace until its creator sets one; destroyed when its play ends.
 */
#include "stages/desert/o_hotair.hpp"

namespace game {

void o_hotair::onCreate() {
    show("spr_hotair");
    depth = kFar;
    animSpeed = chance().real(0.2, 0.5);
}

void o_hotair::onAnimationEnd() {
    destroy();
}

} // namespace game
