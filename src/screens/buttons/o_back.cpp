/*
 * Sets up the still back picture and turns a release, by touch or through pressFocused, into a
 * jump to the title.
 */
#include "screens/buttons/o_back.hpp"

#include "startup/rooms.hpp"

namespace game {

void o_back::onCreate() {
    sprite = world().sprite("spr_back");
    animSpeed = 0;
    depth = kDepth;
}

void o_back::onTouchReleased(double, double) {
    if (visible) world().gotoRoom(rm_start());
}

} // namespace game
