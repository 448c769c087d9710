// The power-ups: which one a question-mark coin brings in each level, never the same twice in a
// row, its announcement and countdown, and how it ends.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_ctr_QM.hpp"
#include "run/play_fixture.hpp"
#include "stages/effects/o_countdown.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using play_support::PlayFixture;

namespace {

// Takes a question-mark coin (through the controller's signal) and waits for the choice.
int nextPowerUp(PlayFixture& f) {
    runVars(f.g()).QM_effect = 0;
    runVars(f.g()).inQM = 0;
    f.game->userEvent<o_ctr_QM>(0);
    f.hover(5);
    return runVars(f.g()).QM_effect;
}

} // namespace

TEST(PowerUp, EachLevelDrawsFromItsListAndNeverTheSameTwiceInARow) {
    struct Case {
        int level;
        std::set<int> allowed;
    };
    const Case cases[] = {{4, {1, 3, 5, 6}}, {1, {1, 3, 4, 5, 6}}, {5, {1, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayFixture f;
        f.quietRun(c.level, 11);
        std::map<int, std::map<int, int>> after; // previous → next → count
        int prev = 0;
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int e = nextPowerUp(f);
            ASSERT_TRUE(c.allowed.count(e)) << e;
            ASSERT_NE(e, prev);
            ++after[prev][e];
            seen.insert(e);
            prev = e;
        }
        EXPECT_EQ(seen, c.allowed);
        if (c.level == 4) {
            // After "Going Faster!" the magnet is twice as likely as each of the other two.
            const auto& next = after[3];
            const int total = next.at(5) + next.at(6) + next.at(1);
            EXPECT_NEAR(static_cast<double>(next.at(5)) / total, 0.5, 0.12);
        }
    }
}

TEST(PowerUp, AnnouncedInTheLevelsWords) {
    struct Case {
        int effect, level;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {1, 1, "Shorter", "Swords!"},    {1, 2, "Shorter", "Swords!"},      {1, 3, "Shorter", "Spears!"},
        {1, 4, "Larger", "Fire Rings!"}, {1, 5, "Shorter", "Lightsabers!"}, {3, 2, "Going", "Faster!"},
        {4, 1, "More", "Coins!"},        {5, 4, "Coin", "Magnet!"},         {6, 5, "I am", "smaller!"},
    };
    for (const Case& c : cases) {
        const PowerUpLines l = powerUpLines(c.effect, c.level, 0);
        EXPECT_EQ(l.first, c.first) << c.effect << "/" << c.level;
        EXPECT_EQ(l.second, c.second) << c.effect << "/" << c.level;
    }
}

// Taking the coin: 5 frames later the power-up is announced beside the spot and the countdown
// starts; the announcement goes after two seconds, the power-up after 11 × (R + 1) + 1 frames.
TEST(PowerUp, TakenCoinAnnouncesThePowerUpAndCountsItDown) {
    PlayFixture f;
    Game& game = f.quietRun(2, 5);
    const o_coin_question_mark& coin = f.onBalloon<o_coin_question_mark>();
    const double cx = coin.x + coin.hspeed, cy = coin.y; // where it is when touched
    f.hover(1);
    ASSERT_FALSE(game.exists<o_coin_question_mark>());
    EXPECT_EQ(runVars(f.g()).inQM, 1);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0) << "pending";
    EXPECT_EQ(f.soundPlays("snd_harp01"), 1);
    EXPECT_EQ(runVars(f.g()).QM_xPos, cx);
    EXPECT_EQ(runVars(f.g()).QM_yPos, cy);
    f.hover(4);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0);
    f.hover(1);
    const int effect = runVars(f.g()).QM_effect;
    ASSERT_NE(effect, 0);
    const o_ctr_QM* qm = game.first<o_ctr_QM>();
    EXPECT_EQ(qm->lastQMEffect, effect);
    const o_floating_text* text = game.find<o_floating_text>(qm->objText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->xPos, cx + 50);
    EXPECT_EQ(text->yPos, cy - 40);
    EXPECT_EQ(text->text1, powerUpLines(effect, 2, 0).first);
    const o_countdown* cd = game.first<o_countdown>();
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->timerValue, 10);
    EXPECT_EQ(cd->xPos, 480 - 100);
    EXPECT_EQ(cd->yPos, 68);
    const int coinTimer = game.first<o_ctr_obst>()->alarm[o_ctr_obst::kCoins];
    EXPECT_EQ(coinTimer, effect == 4 || effect == 5 ? 1 : -1)
        << "more coins and the magnet bring one at once";

    f.hover(60);
    EXPECT_EQ(game.first<o_ctr_QM>()->objText, 0) << "removed once shown";
    EXPECT_FALSE(game.exists<o_floating_text>());
    f.hover(11 * 31 + 1 - 61);
    EXPECT_EQ(runVars(f.g()).QM_effect, effect);
    f.hover(1);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0);
    EXPECT_EQ(runVars(f.g()).inQM, 0);
}

TEST(PowerUp, ACoinTakenInTheClosingWaveIsJustUsedUp) {
    PlayFixture f;
    Game& game = f.quietRun(3);
    game.first<o_ctr_extraStage>()->inExtraLevel = 1;
    f.onBalloon<o_coin_question_mark>();
    f.hover(10);
    EXPECT_FALSE(game.exists<o_coin_question_mark>());
    EXPECT_EQ(runVars(f.g()).inQM, 0);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0);
    EXPECT_EQ(f.soundPlays("snd_harp01"), 0);
    EXPECT_EQ(f.particlesAbove(), 0u);
}

// The continue offer and the closing wave end a power-up at once, also one taken a moment ago
// whose choice is still to come.
TEST(PowerUp, EndingItEarlyAlsoCancelsAChoiceStillToCome) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    EXPECT_NE(nextPowerUp(f), 0);
    endPowerUp(game);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0);
    EXPECT_EQ(runVars(f.g()).inQM, 0);
    EXPECT_FALSE(game.exists<o_countdown>());

    game.userEvent<o_ctr_QM>(0);
    f.hover(2);
    endPowerUp(game);
    f.hover(10);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0);
    EXPECT_FALSE(game.exists<o_countdown>());

    runVars(f.g()).isGameOver = 1;
    game.userEvent<o_ctr_QM>(0);
    EXPECT_EQ(runVars(f.g()).inQM, 0) << "nothing after the run is over";
}

// The countdown's number stands beside the running power-up's badge, the badge to its left and
// level with its first line, for as long as the number shows.
TEST(PowerUp, TheCountdownShowsThePowerUpsBadge) {
    const std::pair<int, int> icons[] = {{1, 0}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
    for (auto [effect, frame] : icons)
        EXPECT_EQ(powerUpIcon(effect, 2), frame) << effect;
    EXPECT_EQ(powerUpIcon(1, 4), 1) << "larger rings in Mountain Village";
    EXPECT_EQ(powerUpIcon(0, 2), -1);

    PlayFixture f;
    Game& game = f.quietRun(2, 5);
    auto badges = [&] {
        std::vector<const engine::DrawCmd*> out;
        for (const engine::DrawCmd& c : game.displayList().cmds)
            if (c.kind == engine::DrawKind::Sprite && c.sprite && c.sprite->name == "spr_powerUps")
                out.push_back(&c);
        return out;
    };
    EXPECT_TRUE(badges().empty());
    const int effect = nextPowerUp(f);
    f.hover(1);
    const auto shown = badges();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->frame, powerUpIcon(effect, 2));
    const o_countdown& cd = *game.first<o_countdown>();
    EXPECT_LT(shown[0]->x + shown[0]->sprite->width / 2, cd.xPos) << "left of the number";
    EXPECT_GT(shown[0]->y, cd.yPos);
    f.hover(11 * 31 + 1);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0);
    EXPECT_TRUE(badges().empty()) << "gone with the power-up";
}
