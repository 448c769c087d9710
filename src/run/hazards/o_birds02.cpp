/*
 * Only the leftward speed is random; the climb is fixed, a negative vspeed being upward on screen.
 */
#include "run/hazards/o_birds02.hpp"

namespace game {

void o_birds02::onCreate() {
    sprite = world().sprite("spr_birds02");
    animSpeed = 0.2;
    hspeed = world().random().integer(-6, -4);
    vspeed = -1;
}

void o_birds02::onAnimationEnd() {
    destroy();
}
void o_birds02::onOutsideRoom() {
    destroy();
}

} // namespace game
