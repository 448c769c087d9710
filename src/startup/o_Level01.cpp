/*
 * Sets up level 1 with label text 13, which sGetText returns as DESERT#TOWN, and 30 obstacles at
 * one point each.
 */
#include "startup/o_Level01.hpp"

namespace game {

void o_Level01::onCreate() {
    o_Level::onCreate();
    applyTuning({.eLevel = 1,
                 .background = "bg_desert",
                 .labelText = 13,
                 .difficulty = 0,
                 .obstForLevel = 30,
                 .pointsObstacle = 1,
                 .swordDn = "o_swordDn01",
                 .swordUp = "o_swordUp01"});
}

} // namespace game
