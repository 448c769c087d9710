/*
 * Gives the flame its look until the rocket's launch event sets it anew.
 */
#include "run/hazards/o_rocket_flame.hpp"

#include "run/hazards/o_rocket.hpp"

namespace game {

void o_rocket_flame::onCreate() {
    sprite = world().sprite("spr_rocketFlame");
    frame = 1;
    animSpeed = o_rocket::kAnimSpeed;
}

} // namespace game
