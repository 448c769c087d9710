/*
 * Shows a first coat, then starts the shared rest-and-play cycle.
 */
#include "stages/mountain/o_horse.hpp"

namespace game {

void o_horse::onCreate() {
    show("spr_horse01");
    GrazingAnimal::onCreate();
}

} // namespace game
