#include "startup/levels/o_Level04.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_number.hpp"

namespace game {

void o_Level04::onCreate() {
    o_Level::onCreate();
    applyTuning({.eLevel = kOuterSpace,
                 .background = "bg_space",
                 .labelText = 11,
                 .difficulty = 2,
                 .obstForLevel = 50,
                 .pointsObstacle = 2,
                 .swordDn = "o_lasersword01",
                 .swordUp = "o_lasersword02"});
    // The lightsaber colour is drawn afresh each time the table is built.
    g().useBlueSword = world().random().integer(0, 1);
}

} // namespace game
