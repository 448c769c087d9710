/*
 * Gives the saber one of two images by useBlueSword, and starts it with its animation stopped.
 */
#include "run/pieces/o_lasersword01.hpp"
#include "startup/global_state.hpp"

namespace game {

void o_lasersword01::onCreate() {
    sprite = world().sprite("spr_laserDown01");
    o_column01::onCreate();
    if (g().useBlueSword == 0) sprite = world().sprite("spr_laserDown02");
    animSpeed = 0;
}

} // namespace game
