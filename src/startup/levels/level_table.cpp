#include "startup/levels/level_table.hpp"

#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_records.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/store.hpp"

namespace game {

void buildLevelTable(Game& game) {
    GlobalState& g = game.state();
    const int playing = g.currLevel ? g.currLevel->eLevel : -1;
    game.destroyAll<o_Level>();

    // In level-number order; the record type names do not follow the level numbers.
    for (std::size_t i = 0; i < kRecordMakers.size(); ++i)
        g.Levels[i] = &kRecordMakers[i](game);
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
