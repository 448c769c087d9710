/*
 * Picks the standing saber's image by useBlueSword and stops its animation once the base has run.
 */
#include "run/pieces/o_lasersword02.hpp"
#include "startup/global_state.hpp"

namespace game {

void o_lasersword02::onCreate() {
    sprite = world().sprite("spr_laserUp01");
    o_column01::onCreate();
    if (g().useBlueSword == 0) sprite = world().sprite("spr_laserUp02");
    animSpeed = 0;
}

} // namespace game
