/*
 * A coin toss picks one of two images; the animation's end or leaving the room, whichever comes
 * first, destroys it.
 */
#include "run/hazards/o_birds01.hpp"

namespace game {

void o_birds01::onCreate() {
    engine::Random& rnd = world().random();
    sprite = world().sprite(rnd.chance(0.5) ? "spr_birds01a" : "spr_birds01b");
    animSpeed = 0.2;
    hspeed = rnd.integer(3, 5);
}

void o_birds01::onAnimationEnd() {
    destroy();
}
void o_birds01::onOutsideRoom() {
    destroy();
}

} // namespace game
