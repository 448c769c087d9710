/*
 * Draws the first play's pace and pause frame, as the base draws a pause frame only after a rest.
 */
#include "stages/mountain/o_mountain_goat.hpp"

namespace game {

void o_mountain_goat::onCreate() {
    show("spr_mountain_goat");
    depth = kSlopes;
    animSpeed = pace();
    pauseFrame = chance().integer(55, 65);
}

} // namespace game
