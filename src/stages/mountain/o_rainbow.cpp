/*
 * Sets the rainbow up faint and unseen, 500 deeper than the clouds.
 */
#include "stages/mountain/o_rainbow.hpp"

#include "stages/scenery/o_cloud.hpp"

namespace game {

void o_rainbow::onCreate() {
    show("spr_rainbow");
    depth = o_cloud::kDepth + 500;
    alpha = kFirstAlpha;
    visible = false;
}

} // namespace game
