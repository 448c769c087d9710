/*
 * Gives each piece its picture, runs the shared column creation, then settles the animation.
 */
#include "run/pieces/column_pieces.hpp"

#include "startup/state/level_table_vars.hpp"

namespace game {

void SwordPiece::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
}

void StillPiece::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
    animSpeed = 0;
}

void LaserPiece::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
    if (levelTableVars(g()).useBlueSword == 0) sprite = world().sprite(otherImageName());
    // Still only until passed: o_column01::onStep then sets 0.2 if inSpaceBgr is set.
    animSpeed = 0;
}

} // namespace game
