/*
 * Looks a sprite up by name and restarts it, leaving the animation speed to the caller.
 */
#include "stages/scenery/scenery_actor.hpp"

namespace game {

void SceneryActor::show(const char* spriteName) {
    sprite = world().sprite(spriteName);
    frame = 0;
}

} // namespace game
