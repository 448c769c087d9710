/*
 * Differs from the top sword by image alone; movement and fading come from the column piece.
 */
#include "run/pieces/o_sword02.hpp"

namespace game {

void o_sword02::onCreate() {
    sprite = world().sprite("spr_swordUp");
    o_column01::onCreate();
}

} // namespace game
