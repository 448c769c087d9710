/*
 * Destroys itself at its animation's end or outside the room, whichever comes first.
 */
#include "stages/desert/o_L_camel.hpp"

namespace game {

void o_L_camel::onCreate() {
    stand("spr_camelL");
}

void o_L_camel::onAnimationEnd() {
    destroy();
}

void o_L_camel::onOutsideRoom() {
    destroy();
}

} // namespace game
