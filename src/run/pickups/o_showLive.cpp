#include "run/pickups/o_showLive.hpp"

namespace game {

void o_showLive::onCreate() {
    sprite = world().sprite("spr_life");
    animSpeed = 0; // the first image only
    frame = 0;
    depth = kDepth;
}

} // namespace game
