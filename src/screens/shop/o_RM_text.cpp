/*
 * Shows a still, slightly see-through sprite at depth -20.
 */
#include "screens/shop/o_RM_text.hpp"

namespace game {

void o_RM_text::onCreate() {
    sprite = world().sprite("spr_RM_text");
    animSpeed = 0;
    alpha = kAlpha;
    depth = -20;
}

} // namespace game
