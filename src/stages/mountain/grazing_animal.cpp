/*
 * Alternates two states: an alarm ends the rest by starting the animation, and the animation's end
 * sets the next rest.
 */
#include "stages/mountain/grazing_animal.hpp"

namespace game {

void GrazingAnimal::onCreate() {
    depth = kNear - y;
    rest();
}

void GrazingAnimal::rest() {
    animSpeed = 0;
    frame = 0;
    alarm[kRestEnd] = chance().integer(50, 300);
}

void GrazingAnimal::onAlarm(int n) {
    if (n == kRestEnd) animSpeed = kAnimSpeed;
}

void GrazingAnimal::onAnimationEnd() {
    rest();
}

} // namespace game
