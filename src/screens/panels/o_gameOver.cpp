/*
 * Settles the finished run's results once, at creation, and then shows them. The high score and
 * the level's best are raised first and copied into the panel's own fields afterwards, so the
 * figures shown include this run. The buttons are separate instances found by id, and each draw
 * moves them to the panel's current height while it drops in. An alarm later decides whether the
 * shop button should hint.
 */
#include "screens/panels/o_gameOver.hpp"

#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/panels/end_panel.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "screens/panels/o_restart.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/rooms.hpp"
#include "startup/store.hpp"

namespace game {

namespace {
constexpr double kGameOverDropTo = 0.22; // of the room's height
} // namespace

void o_gameOver::onCreate() {
    GlobalState& s = g();
    depth = end_panel::kDepth;
    if (s._score > s.highScore) s.highScore = s._score; // stored and posted right after, by the run's end
    o_Level* level = s.currLevel;
    // An equal score isn't a new best: 500 against a best of 500 writes nothing. Without a current
    // level there is no best to update, and the panel shows 0.
    if (level && s._score > level->bestScore) {
        level->bestScore = s._score;
        saveLevelData(game(), *level);
    }

    nextLevelAvailable = 0;
    if (level) {
        const int i = getLevelFromEnum(level->eLevel);
        // Keeps i + 1 inside the level list. With 10 levels, index 8 looks at entry 9, while index
        // 9 fails the test and leaves nextLevelAvailable at 0.
        if (i >= 0 && i + 1 < s.numLevels) {
            const o_Level* next = s.Levels[static_cast<std::size_t>(i + 1)];
            nextLevelAvailable = next && next->levelUnlocked == 1 ? 1 : 0;
        }
    }

    lvlScore = s._score;
    lvlBest = level ? level->bestScore : 0;
    lvlHigh = s.highScore;
    lvlCoins = s.coinsCollected;
    lvlScoreWidth = end_panel::numberWidth(game(), lvlScore);
    lvlBestWidth = end_panel::numberWidth(game(), lvlBest);
    lvlHighWidth = end_panel::numberWidth(game(), lvlHigh);

    auto button = [&](GameObject& b) {
        b.depth = depth - 1;
        return b.id();
    };
    // The buttons stand 70 apart, and their y is provisional until onDraw puts them on the button
    // row.
    btnRestart = button(game().create<o_restart>(x + 10, y));
    btnLevels = button(game().create<o_levels>(x + 80, y));
    btnShop = button(game().create<o_shop>(x + 150, y));
    btnNextLevel = 0;
    if (s.lastLevelCompleted == 0) {
        o_nextLevel& next = game().create<o_nextLevel>(x + 220, y);
        // The frame changes only the look; the button's own nextLevelAvailable is what makes it
        // ignore a tap. Both are set after creation because o_nextLevel::onCreate resets the flag
        // to 0.
        next.frame = nextLevelAvailable == 1 ? 0 : 1; // greyed when there is nothing to go on to
        next.nextLevelAvailable = nextLevelAvailable;
        btnNextLevel = button(next);
    }

    end_panel::dropIn(*this, -50, kGameOverDropTo * world().roomHeight());
    alarm[kShopHint] = world().roomSpeed();
}

// Affordability is checked when the alarm fires, not when the panel is made. The shop button is
// looked up by id, so nothing happens if it has gone by then.
void o_gameOver::onAlarm(int n) {
    if (n != kShopHint) return;
    if (engine::Instance* shop = world().find(btnShop); shop && shopHasAffordableItem(game()))
        shop->animSpeed = o_shop::kHintSpeed;
}

void o_gameOver::onDraw(engine::Draw& d) {
    game().records().panelShown(y, true); // the achievement banner keeps clear of it
    const GlobalState& s = g();
    end_panel::Rows rows;
    rows.score = lvlScore;
    rows.coins = lvlCoins;
    if (s.inEndlessMode) {
        rows.secondLabel = 8; // "HIGH": the endless mode plays for the game's high score
        rows.second = lvlHigh;
    } else {
        rows.secondLabel = 41;
        rows.second = lvlBest;
    }
    end_panel::draw(d, game(), x, y, 39, s.fontGame, rows);
    // Runs on every draw, so the buttons follow the drop. An id that finds no instance is skipped,
    // which covers the panel made without a next level button.
    for (engine::InstanceId id : {btnRestart, btnLevels, btnShop, btnNextLevel})
        if (engine::Instance* b = world().find(id)) b->y = y + end_panel::kButtonRow;
}

void o_gameOver::describe(nlohmann::ordered_json& out) const {
    out["lvlScore"] = lvlScore;
    out["lvlBest"] = lvlBest;
    out["lvlHigh"] = lvlHigh;
    out["lvlCoins"] = lvlCoins;
    out["lvlScoreWidth"] = lvlScoreWidth;
    out["lvlBestWidth"] = lvlBestWidth;
    out["lvlHighWidth"] = lvlHighWidth;
    out["nextLevelAvailable"] = nextLevelAvailable;
    out["btnRestart"] = btnRestart;
    out["btnLevels"] = btnLevels;
    out["btnShop"] = btnShop;
    out["btnNextLevel"] = btnNextLevel;
}

} // namespace game
