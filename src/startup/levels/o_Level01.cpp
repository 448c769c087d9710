/*
 * Tunes level 1, the one level with difficulty 0, for which starsEarned asks 30 percent for the
 * first star instead of 40.
 */
#include "startup/levels/o_Level01.hpp"
#include "startup/levels/level_number.hpp"

namespace game {

void o_Level01::onCreate() {
    o_Level::onCreate();
    applyTuning({.eLevel = kDesertTown,
                 .background = "bg_desert",
                 .labelText = 13,
                 .difficulty = 0,
                 .obstForLevel = 30,
                 .pointsObstacle = 1,
                 .swordDn = "o_sword01",
                 .swordUp = "o_sword02"});
}

} // namespace game
