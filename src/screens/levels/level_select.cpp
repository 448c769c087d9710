/*
 * Turns the level table into tiles and draws the title above them, both from the same column
 * constants, so moving the grid moves the title sideways with it. The table must be built before
 * the tiles are laid out, because each tile copies its level's state once.
 */
#include "screens/levels/level_select.hpp"

#include "screens/levels/o_levelGUI.hpp"
#include "startup/game.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {
constexpr double kLeftX = 105, kColumnGap = 160;
constexpr double kTopY = 110, kRowGap = 145;
constexpr double kLastBelow = 120; // the last tile's top, below the grid's last row
constexpr double kTileHalfWidth = 45;
} // namespace

void layOutLevelTiles(Game& game) {
    LevelTableVars& s = levelTableVars(game.state());
    const int n = s.numLevels;
    for (int i = 0; i < n; ++i) {
        o_Level* level = s.Levels[static_cast<std::size_t>(i)];
        // An empty slot leaves its place in the grid blank; later levels keep theirs.
        if (!level) continue;
        const bool last = i == n - 1;
        // Index 3 lands at (265, 255). The last tile's top is fixed at 375 whatever the count,
        // which suits a grid of two rows.
        const double x = last ? game.roomWidth() / 2.0 - kTileHalfWidth : kLeftX + (i % 2) * kColumnGap;
        const double y = last ? kTopY + kRowGap + kLastBelow : kTopY + (i / 2) * kRowGap;
        o_levelGUI& tile = game.create<o_levelGUI>(x, y);
        tile.lvlObj = level;
        tile.lvlNum = i;
        tile.unlocked = level->levelUnlocked;
        tile.stars = level->bestStars;
        tile.text1 = level->strUnlocked;
        // Must follow the assignments: this event works out the frame and name offset from them.
        tile.onUserEvent(0);
    }
}

// Centred over the two columns of tiles, its foot on y = 100, just over their first row.
void drawLevelSelectTitle(Game& game, engine::Draw& d) {
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(game, startUpCommonVars(game.state()).fontGame);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Bottom);
    d.setColor(engine::colors::white);
    d.text(kLeftX + (kColumnGap + 2 * kTileHalfWidth) / 2, 100,
           sGetText(startUpCommonVars(game.state()).lang, 48));
}

} // namespace game
