/*
 * Sets only the image; the column's onCreate leaves the constructor's animSpeed alone.
 */
#include "run/pieces/o_sword01.hpp"

namespace game {

void o_sword01::onCreate() {
    sprite = world().sprite("spr_swordDown");
    o_column01::onCreate();
}

} // namespace game
