/*
 * Takes its image from imageName(), so the bottom sword reuses this onCreate unchanged.
 */
#include "run/pieces/o_arenaSword01.hpp"

namespace game {

void o_arenaSword01::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
    animSpeed = 0;
}

} // namespace game
