#include "startup/levels/level_table.hpp"

#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/levels/o_Level01.hpp"
#include "startup/levels/o_Level02.hpp"
#include "startup/levels/o_Level03.hpp"
#include "startup/levels/o_Level04.hpp"
#include "startup/levels/o_Level05.hpp"
#include "startup/store.hpp"

namespace game {

void buildLevelTable(Game& game) {
    GlobalState& g = game.state();
    const int playing = g.currLevel ? g.currLevel->eLevel : -1;
    game.destroyAll<o_Level>();

    // The table's order; the record type names do not follow the level numbers.
    g.Levels = {&game.create<o_Level01>(0, 0), &game.create<o_Level05>(0, 0), &game.create<o_Level02>(0, 0),
                &game.create<o_Level03>(0, 0), &game.create<o_Level04>(0, 0)};
    g.numLevels = kLevelCount;
    g.currLevel = levelRecord(g, playing);

    g.lastBackground = readSelLevel(game);
    for (int i = 0; i < kLevelCount; ++i) {
        o_Level& rec = *g.Levels[static_cast<std::size_t>(i)];
        rec.levelUnlocked = loadLevelData(game, rec);
    }
    g.Levels[0]->levelUnlocked = 1; // Desert Town is always open
}

} // namespace game
