#include "stages/desert/o_flower.hpp"

namespace game {

void o_flower::onCreate() {
    show(chance().chance(0.5) ? "spr_flower01" : "spr_flower02");
    depth = kMiddle - 101; // the controller puts it just in front of its tree
    PlaysOnce::onCreate();
}

} // namespace game
