/*
 * Picks the cow's image, then starts the shared rest-and-play cycle.
 */
#include "stages/mountain/o_cow.hpp"

namespace game {

void o_cow::onCreate() {
    show("spr_cow");
    GrazingAnimal::onCreate();
}

} // namespace game
