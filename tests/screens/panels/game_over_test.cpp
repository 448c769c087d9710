// The game over panel: made once after a crash, its values and their save, the drop-in, the rows
// ("HIGH" in endless mode), the next level button's three looks, and what its buttons do.
#include <gtest/gtest.h>

#include <string>

#include "run/o_ctr_main.hpp"
#include "run/run_outcome.hpp"
#include "save/settings_file.hpp"
#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "screens/panels/o_restart.hpp"
#include "screens/panels/panel_fixture.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/store.hpp"

using namespace game;
using panel_support::PanelFixture;
using panel_support::R;

namespace {

struct GameOver : PanelFixture {
    // Plays a level up to the crash and gives the panel that the hit has made. The reference is
    // good only until the panel goes, for instance when a restart begins a new run.
    o_gameOver& crash(int level, int score = 0, int coins = 0) {
        ready(level, 1);
        // Score and coins go in after ready() and before the hit, because the panel is made within
        // birdHit() and takes its values from the run then.
        runVars(g())._score = score;
        runVars(g()).coinsCollected = coins;
        birdHit();
        EXPECT_EQ(runVars(g()).isGameOver, 1);
        o_gameOver* p = game->first<o_gameOver>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    o_nextLevel* next(const o_gameOver& p) { return game->find<o_nextLevel>(p.btnNextLevel); }
};

} // namespace

TEST(GameOverPanel, OneCrashOnePanelThatDropsIn) {
    GameOver f;
    o_gameOver& p = f.crash(2, 37, 4);
    EXPECT_DOUBLE_EQ(p.x, 480 / 3.0 - 40);
    // The drop-in lasts 1.25 R frames, and one more is run so that the panel has come to rest at
    // 0.22 * 600 = 132.
    f.frames(static_cast<int>(1.25 * R) + 1);
    EXPECT_NEAR(p.y, 0.22 * 600, 1e-9);
    // Waiting well past the drop-in shows that the game over state, which lasts, doesn't make a
    // second panel.
    f.frames(3 * R);
    EXPECT_EQ(f.count<o_gameOver>(), 1);
    EXPECT_EQ(p.lvlScore, 37);
    EXPECT_EQ(p.lvlCoins, 4);
    EXPECT_TRUE(f.drawnText("GAME OVER"));
    EXPECT_TRUE(f.drawnText("37"));
    EXPECT_TRUE(f.drawnText("BEST"));
    EXPECT_FALSE(f.drawnText("HIGH"));
    // The buttons stand 70 apart, counted from the panel's own position. With the panel at x 120
    // they are at 130, 200, 270 and 340, and at y 132 + 350 = 482.
    const double xs[] = {p.x + 10, p.x + 80, p.x + 150, p.x + 220};
    const engine::InstanceId ids[] = {p.btnRestart, p.btnLevels, p.btnShop, p.btnNextLevel};
    for (int i = 0; i < 4; ++i) {
        const engine::Instance* b = f.game->find(ids[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->x, xs[i]);
        EXPECT_DOUBLE_EQ(b->y, p.y + 350);
    }
    EXPECT_TRUE(f.game->first<o_back_main>()->visible);
}

TEST(GameOverPanel, ANewBestIsShownAndSavedBeforeTheFirstDraw) {
    GameOver f;
    f.ready(2, 1);
    runVars(f.g()).currLevel->bestScore = 20;
    runVars(f.g())._score = 33;
    startUpVars(f.g()).highScore = 30;
    // Counts the traced writes of level 2's best score only. An entry that lacks the section or
    // key reads as an empty string and adds nothing.
    auto writes = [&] {
        int n = 0;
        for (const auto& e : f.trace.settingsWrites())
            n += e.value("section", "") == "Level2" && e.value("key", "") == std::string(layout::kBestScore);
        return n;
    };
    // Taken after the set-up, so that only writes caused by the hit make up the difference.
    const int before = writes();
    f.birdHit();
    const o_gameOver& p = *f.game->first<o_gameOver>();
    // No frame has run since the hit, so these values come from the panel's creation. The score of
    // 33 beats both the level's best of 20 and the high score of 30, and one write of the best is
    // expected.
    EXPECT_EQ(p.lvlBest, 33);
    EXPECT_EQ(p.lvlHigh, 33);
    EXPECT_EQ(runVars(f.g()).currLevel->bestScore, 33);
    EXPECT_EQ(writes(), before + 1);
    EXPECT_EQ(startUpVars(f.g()).highScore, 33);
}

TEST(GameOverPanel, AWeakerRunKeepsTheBestAndAShortRunShowsNoCoins) {
    GameOver f;
    f.ready(2, 1);
    runVars(f.g()).currLevel->bestScore = 90;
    runVars(f.g())._score = 12;
    f.birdHit();
    const o_gameOver& p = *f.game->first<o_gameOver>();
    EXPECT_EQ(p.lvlBest, 90);
    EXPECT_EQ(p.lvlCoins, 0);
    f.frames(2);
    EXPECT_TRUE(f.drawnText("0"));
    EXPECT_TRUE(f.drawnText("90"));
}

TEST(GameOverPanel, InEndlessModeTheSecondRowIsTheHighScore) {
    GameOver f;
    f.ready(5, 1);
    // Both flags are set before the hit, since the panel picks its second row and its buttons from
    // the state it finds. The score of 320 stays under 500, so the high score must come through
    // unchanged.
    startUpVars(f.g()).inEndlessMode = 1;
    titleVars(f.g()).lastLevelCompleted = 1;
    startUpVars(f.g()).highScore = 500;
    runVars(f.g())._score = 320;
    f.birdHit();
    const o_gameOver& p = *f.game->first<o_gameOver>();
    EXPECT_EQ(p.lvlHigh, 500);
    f.frames(2);
    EXPECT_TRUE(f.drawnText("HIGH"));
    EXPECT_TRUE(f.drawnText("500"));
    EXPECT_FALSE(f.drawnText("BEST"));
    EXPECT_EQ(p.btnNextLevel, 0) << "after the last level there is no next level button";
    EXPECT_FALSE(f.game->exists<o_nextLevel>());
}

TEST(GameOverPanel, TheNextLevelButtonIsGreyedWhenTheNextLevelIsLocked) {
    GameOver f;
    o_gameOver& p = f.crash(2); // Ancient City is locked on a fresh install
    EXPECT_EQ(p.nextLevelAvailable, 0);
    o_nextLevel* n = f.next(p);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->frame, 1);
    EXPECT_EQ(n->nextLevelAvailable, 0);
    f.frames(45);
    f.tap(*n);
    // The next level would be played in rm_game as well, so the room alone can't tell a held-back
    // tap from a new run. That isGameOver is still 1 settles it.
    EXPECT_EQ(f.game->pendingRoom(), nullptr);
    EXPECT_EQ(f.game->room(), &rm_game());
    EXPECT_EQ(runVars(f.g()).isGameOver, 1) << "a tap on the greyed button does nothing";
}

TEST(GameOverPanel, NextLevelGoesOnWhenItIsUnlocked) {
    GameOver f;
    f.ready(1, 1);
    // The unlocking has to come before the hit, because the panel already holds nextLevelAvailable
    // when birdHit() returns.
    levelRecord(f.g(), 2)->levelUnlocked = 1;
    f.birdHit();
    o_gameOver& p = *f.game->first<o_gameOver>();
    EXPECT_EQ(p.nextLevelAvailable, 1);
    ASSERT_NE(f.next(p), nullptr);
    EXPECT_EQ(f.next(p)->frame, 0);
    f.frames(45);
    f.tap(*f.next(p));
    EXPECT_EQ(startUpVars(f.g()).lastBackground, 2);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0) << "a new run of Arena";
}

TEST(GameOverPanel, OnTheLastLevelTheNextLevelButtonIsGreyed) {
    GameOver f;
    // Level 5 has no successor, but outside endless mode the button is still made, only greyed. In
    // endless mode the panel has no such button at all.
    o_gameOver& p = f.crash(5);
    EXPECT_EQ(p.nextLevelAvailable, 0);
    ASSERT_NE(f.next(p), nullptr);
    EXPECT_EQ(f.next(p)->frame, 1);
}

TEST(GameOverPanel, RestartLevelsAndShopDoWhatTheySay) {
    {
        GameOver f;
        o_gameOver& p = f.crash(2, 10);
        f.frames(45);
        // Read just before the tap, so that the rise by one belongs to the restart and not to the
        // run that crashed. After the tap p must not be used, as the panel is gone.
        const int plays = startUpVars(f.g()).numPlays;
        f.tap(*f.game->find(p.btnRestart));
        EXPECT_EQ(f.game->room(), &rm_game());
        EXPECT_EQ(startUpVars(f.g()).numPlays, plays + 1);
        EXPECT_EQ(startUpVars(f.g()).lastBackground, 2);
        EXPECT_EQ(runVars(f.g())._score, 0);
        EXPECT_FALSE(f.game->exists<o_gameOver>());
    }
    // Each button gets a game of its own, because the tap leaves the room and takes the panel with
    // it.
    for (bool shop : {false, true}) {
        GameOver f;
        o_gameOver& p = f.crash(2);
        // Set before the tap, since the checks below look for the screen name that reaches the
        // services.
        startUpVars(f.g()).use_GA_Tracking = 1;
        f.frames(45);
        f.tap(*f.game->find(shop ? p.btnShop : p.btnLevels));
        f.frames(60); // the shop opens through a room transition
        EXPECT_EQ(f.game->room(), shop ? &rm_shop() : &rm_levels());
        // This has to stop the test when nothing was reported, as back() on an empty vector is
        // undefined.
        ASSERT_FALSE(f.runServices.screens.empty());
        EXPECT_EQ(f.runServices.screens.back(), shop ? "Shop" : "Levels Screen");
    }
}

TEST(GameOverPanel, TheShopHintIsLookedAtOneSecondIn) {
    GameOver f;
    o_gameOver& p = f.crash(2);
    // The alarm is set to R when the panel is made, so R + 1 frames take the run past the moment
    // it goes off.
    EXPECT_EQ(p.alarm[o_gameOver::kShopHint], R);
    f.frames(R + 1);
    EXPECT_EQ(f.game->find(p.btnShop)->animSpeed, 0) << "nothing to buy yet: no hint";
}
