#include "stages/scenery/o_fishJumping.hpp"

namespace game {

void o_fishJumping::onCreate() {
    show("spr_fishJumping");
    animSpeed = kAnimSpeed;
    depth = kMiddle - 10; // in front of the boats' water, behind the near bank
}

void o_fishJumping::onAnimationEnd() {
    destroy();
}

} // namespace game
