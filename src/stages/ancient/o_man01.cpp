#include "stages/ancient/o_man01.hpp"

namespace game {

// The fisherman (spr_man01) comes twice as often as the water carrier (spr_man02) at first.
void o_man01::onCreate() {
    show(chance().chance(2.0 / 3.0) ? "spr_man01" : "spr_man02");
    depth = kNear + 100;
    animSpeed = chance().real(0.1, 0.2);
    pauseFrame = chance().integer(30, 33);
}

bool o_man01::pausesMidPlay() const {
    return !sprite || sprite->name != "spr_man02";
}

void o_man01::nextPlay() {
    sprite = world().sprite(chance().chance(0.5) ? "spr_man01" : "spr_man02");
    animSpeed = chance().real(0.1, 0.3);
}

} // namespace game
