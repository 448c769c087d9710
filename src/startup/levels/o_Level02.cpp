/*
 * Sets up level 3 with difficulty 1, under which 45 percent of the coins earns one star, where
 * difficulty 0 would give two.
 */
#include "startup/levels/o_Level02.hpp"
#include "startup/levels/level_number.hpp"

namespace game {

void o_Level02::onCreate() {
    o_Level::onCreate();
    applyTuning({.eLevel = kAncientCity,
                 .background = "bg_ancientCity",
                 .labelText = 12,
                 .difficulty = 1,
                 .obstForLevel = 40,
                 .pointsObstacle = 1,
                 .swordDn = "o_spear01",
                 .swordUp = "o_spear02"});
}

} // namespace game
