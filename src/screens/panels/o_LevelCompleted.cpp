#include "screens/panels/o_LevelCompleted.hpp"

#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/panels/end_panel.hpp"
#include "screens/panels/o_centralStar.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "screens/panels/o_restart.hpp"
#include "stages/effects/o_smallStar.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/store.hpp"

namespace game {

namespace {
constexpr double kCompletedDropTo = 0.2; // of the room's height
constexpr double kSmallStarRow = 81, kCentralStarRow = 80;
constexpr int kCoinPriority = 0;
constexpr int kDisabledFrame = 1;
} // namespace

void o_LevelCompleted::onCreate() {
    const GlobalState& s = g();
    depth = end_panel::kDepth;
    buttonsEnabled = 0;
    const o_Level* level = s.currLevel;
    lvlScore = s._score;
    lvlBest = level ? level->bestScore : 0; // already raised to this run's score when it beat it
    lvlScoreWidth = end_panel::numberWidth(game(), lvlScore);
    lvlBestWidth = end_panel::numberWidth(game(), lvlBest);
    lvlCoins = s.coinsCollected;
    lvlStars = level ? starsEarned(level->difficulty, s.coinsCollected, s.totalCoins) : 0;

    auto button = [&](GameObject& b) {
        b.depth = depth - 1;
        b.frame = kDisabledFrame; // the disabled look until the count has finished
        return b.id();
    };
    btnRestart = button(game().create<o_restart>(x + 20, y));
    // The levels and shop sprites have no disabled picture at frame 1 (one frame; the shop's hint
    // animation): they are greyed instead until the count has finished.
    o_shop& shop = game().create<o_shop>(x + 85, y);
    o_levels& levels = game().create<o_levels>(x + 150, y);
    shop.greyed = levels.greyed = true;
    btnShop = button(shop);
    btnLevels = button(levels);
    o_nextLevel& next = game().create<o_nextLevel>(x + 215, y);
    next.nextLevelAvailable = 1; // the run's end has just unlocked it (after the last level: a replay)
    btnNextLevel = button(next);

    auto star = [&](GameObject& st) {
        st.depth = depth - 1;
        return st.id();
    };
    star1 = lvlStars >= 1 ? star(game().create<o_smallStar>(x + 45, y)) : 0;
    star2 = lvlStars >= 2 ? star(game().create<o_centralStar>(x + 115, y)) : 0;
    star3 = lvlStars == 3 ? star(game().create<o_smallStar>(x + 185, y)) : 0;

    end_panel::dropIn(*this, -50, kCompletedDropTo * world().roomHeight());
    alarm[kCoinCount] = 2 * world().roomSpeed();
}

void o_LevelCompleted::onAlarm(int n) {
    if (n != kCoinCount) return;
    // The check comes before the count, so finishing takes one extra firing. Two coins at room
    // speed 30 are counted at frames 60 and 63, and the buttons are enabled at frame 66.
    if (lvlCoins > 0)
        countCoin();
    else
        enableButtons();
}

void o_LevelCompleted::countCoin() {
    const GlobalState& s = g();
    if (s.soundEffectsOn) world().audio().play("snd_coinCollect", kCoinPriority, false);
    --lvlCoins;
    // Without a level a coin is worth 5 points. At that value a score of 100 with 3 coins ends at
    // 115.
    lvlScore += s.currLevel ? s.currLevel->pointsCoin : 5;
    if (lvlScore > lvlBest) lvlBest = lvlScore;
    alarm[kCoinCount] = kCoinFrames;
}

// The counted bonus raises the level's best, never the high score.
void o_LevelCompleted::enableButtons() {
    if (o_Level* level = g().currLevel; level && lvlScore > level->bestScore) {
        level->bestScore = lvlScore;
        saveLevelData(game(), *level);
    }
    for (engine::InstanceId id : {btnRestart, btnShop, btnLevels, btnNextLevel})
        if (o_button* b = game().find<o_button>(id)) b->frame = 0, b->greyed = false;
    buttonsEnabled = 1;
}

void o_LevelCompleted::onDraw(engine::Draw& d) {
    game().records().panelShown(y, true); // the achievement banner keeps clear of it
    GlobalState& s = g();
    // The high score in memory catches up with the run's score, every frame the panel shows. The
    // level's end has already handled it (handleHighScore, before it opened this panel), so this
    // changes nothing, except where that handling stores nothing (a phone with hits switched
    // off): then the title still shows the run's score as the best of this session. The game over
    // panel does the same when it is made. Kept in the draw, where it has always run, so that
    // state dumps and replays stay as they are.
    if (s._score > s.highScore) s.highScore = s._score;
    end_panel::Rows rows;
    rows.score = lvlScore;
    rows.secondLabel = 41; // "BEST"
    rows.second = lvlBest;
    rows.coins = lvlCoins;
    end_panel::draw(d, game(), x, y, 42, s.fontGameSmall, rows);
    for (engine::InstanceId id : {btnRestart, btnShop, btnLevels, btnNextLevel})
        if (engine::Instance* b = world().find(id)) b->y = y + end_panel::kButtonRow;
    for (engine::InstanceId id : {star1, star3})
        if (engine::Instance* st = world().find(id)) st->y = y + kSmallStarRow;
    if (engine::Instance* st = world().find(star2)) st->y = y + kCentralStarRow;
}

void o_LevelCompleted::describe(nlohmann::ordered_json& out) const {
    out["buttonsEnabled"] = buttonsEnabled;
    out["lvlScore"] = lvlScore;
    out["lvlBest"] = lvlBest;
    out["lvlCoins"] = lvlCoins;
    out["lvlScoreWidth"] = lvlScoreWidth;
    out["lvlBestWidth"] = lvlBestWidth;
    out["lvlStars"] = lvlStars;
    out["btnRestart"] = btnRestart;
    out["btnShop"] = btnShop;
    out["btnLevels"] = btnLevels;
    out["btnNextLevel"] = btnNextLevel;
    out["star1"] = star1;
    out["star2"] = star2;
    out["star3"] = star3;
}

} // namespace game
