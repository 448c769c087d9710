/*
 * Draws the eagle's number of rounds and its pace; the base counts them down.
 */
#include "stages/mountain/o_eagle.hpp"

namespace game {

void o_eagle::onCreate() {
    show("spr_eagle_soaring");
    depth = kFar;
    const int count = chance().integer(2, 5);
    begin(count, chance().real(0.2, 0.4));
}

} // namespace game
