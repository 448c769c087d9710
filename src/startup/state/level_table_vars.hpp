#pragma once
// The level-table group. One of the five groups of GlobalState
// (startup/global_state.hpp); include the groups a file reads, and reach them through
// startup/state/groups.hpp. `fields` lists the dumped fields in dump order.
#include <array>

#include "startup/levels/level_profile.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/shown.hpp"

namespace game {

class o_Level;

// --- Level table ---------------------------------------------------------------------------------
struct LevelTableVars {
    std::array<o_Level*, kLevelCount> Levels{}; // persistent records, rebuilt by o_ctr_levels
    int numLevels = kLevelCount;
    int useBlueSword = 0; // lightsaber colour in Outer Space, drawn at each table build

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("Levels", s.Levels);
        v("numLevels", s.numLevels);
        v("useBlueSword", s.useBlueSword);
    }
};

} // namespace game
