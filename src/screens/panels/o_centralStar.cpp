/*
 * Shows one still sprite; the completed panel sets its place.
 */
#include "screens/panels/o_centralStar.hpp"

namespace game {

void o_centralStar::onCreate() {
    sprite = world().sprite("spr_centralStar");
    animSpeed = 0;
}

} // namespace game
