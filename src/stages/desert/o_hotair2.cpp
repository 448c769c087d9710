/*
 * Sits 10 deeper than kFar, at a random pace until its creator sets one.
 */
#include "stages/desert/o_hotair2.hpp"

namespace game {

void o_hotair2::onCreate() {
    show("spr_hotair2");
    depth = kFar + 10;
    animSpeed = chance().real(0.2, 0.5);
}

} // namespace game
