/*
 * Sets up level 4: at two points an obstacle, its 40 obstacles are worth 80 points before the
 * closing wave, twice level 3's 40.
 */
#include "startup/levels/o_Level03.hpp"
#include "startup/levels/level_number.hpp"

namespace game {

void o_Level03::onCreate() {
    o_Level::onCreate();
    applyTuning({.eLevel = kMountainVillage,
                 .background = "bg_mountain",
                 .labelText = 10,
                 .difficulty = 2,
                 .obstForLevel = 40,
                 .pointsObstacle = 2,
                 .swordDn = "o_fireRing01",
                 .swordUp = "o_fireRing02"});
}

} // namespace game
