#include "startup/levels/o_Level01.hpp"

namespace game {

void o_Level01::onCreate() {
    o_Level::onCreate();
    applyTuning({.eLevel = 1,
                 .background = "bg_desert",
                 .labelText = 13,
                 .difficulty = 0,
                 .obstForLevel = 30,
                 .pointsObstacle = 1,
                 .swordDn = "o_sword01",
                 .swordUp = "o_sword02"});
}

} // namespace game
