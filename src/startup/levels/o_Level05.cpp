/*
 * Sets up level 2, the record buildLevelTable must put second, because levelRecord looks for it at
 * index 1 by its number alone.
 */
#include "startup/levels/o_Level05.hpp"
#include "startup/levels/level_number.hpp"

namespace game {

void o_Level05::onCreate() {
    o_Level::onCreate();
    applyTuning({.eLevel = kArena,
                 .background = "bg_arena",
                 .labelText = 49,
                 .difficulty = 1,
                 .obstForLevel = 40,
                 .pointsObstacle = 2,
                 .swordDn = "o_arenaSword01",
                 .swordUp = "o_arenaSword02"});
}

} // namespace game
