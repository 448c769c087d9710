/*
 * Sets the image and a fixed pace, one image every ten frames.
 */
#include "stages/effects/o_smallStar.hpp"

namespace game {

void o_smallStar::onCreate() {
    sprite = world().sprite("spr_smallStar");
    animSpeed = kAnimSpeed;
}

} // namespace game
