/*
 * Sets the bush's image and depth, then runs the base class's own onCreate, which this override
 * replaces.
 */
#include "stages/ancient/o_berryBush.hpp"

namespace game {

void o_berryBush::onCreate() {
    show("spr_berryBush");
    depth = kNear;
    PlaysOnce::onCreate();
}

} // namespace game
