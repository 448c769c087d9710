/*
 * Shows the ship at the middle depth and animates it at one fixed speed.
 */
#include "stages/ancient/o_ship01.hpp"

namespace game {

void o_ship01::onCreate() {
    show("spr_ship01");
    depth = kMiddle;
    animSpeed = kAnimSpeed;
}

} // namespace game
