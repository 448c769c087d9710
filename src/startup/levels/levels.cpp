/*
 * Converts between level numbers and table indexes, finds and selects levels through those
 * conversions, and rates a finished run in stars.
 */
#include "startup/levels/levels.hpp"

#include <array>
#include <cmath>

#include "startup/game.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace game {

int getLevelFromInd(int index) {
    return index >= 0 && index < kLevelCount ? index + 1 : -1;
}

int getLevelFromEnum(int level) {
    return level >= 1 && level <= kLevelCount ? level - 1 : -1;
}

o_Level* levelRecord(const GlobalState& g, int level) {
    const int i = getLevelFromEnum(level);
    // The −1 must be caught before the cast, which would turn it into a huge index.
    return i < 0 ? nullptr : levelTableVars(g).Levels[static_cast<std::size_t>(i)];
}

void setLevel(Game& game, int index) {
    const int level = getLevelFromInd(index);
    if (level < 0) return;
    startUpVars(game.state()).lastBackground = level;
    saveSelLevel(game, level);
}

int starsEarned(int difficulty, int coinsCollected, int coinsOffered) {
    // This also keeps a zero divisor out of the percentage below.
    if (coinsOffered <= 0) return 3;
    // Difficulty 0 asks less for the first two stars; 1 and 2 (and anything else) share a row.
    static constexpr std::array<std::array<int, 3>, 2> kThresholds{{{30, 40, 60}, {40, 50, 60}}};
    const auto& t = kThresholds[difficulty == 0 ? 0 : 1];
    // Rounding comes before the comparison, so 119 of 200 coins (59.5%) counts as 60 and earns 3
    // stars in both rows.
    const double p = std::round(static_cast<double>(coinsCollected) * 100.0 / coinsOffered);
    if (p < t[0]) return 0;
    if (p < t[1]) return 1;
    if (p < t[2]) return 2;
    return 3;
}

} // namespace game
