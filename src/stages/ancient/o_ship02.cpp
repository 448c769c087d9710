/*
 * Shows the barge 200 off the near depth and sets no animation speed.
 */
#include "stages/ancient/o_ship02.hpp"

namespace game {

void o_ship02::onCreate() {
    show("spr_ship02");
    depth = kNear + 200;
}

} // namespace game
