// The HUD in real runs: the way in from the title's start button, the pause during play and after a
// crash, the panels' restart and next-level buttons, and sequences of touches that must never leave
// a run stuck.
#include <gtest/gtest.h>

#include "run/o_balloon.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/focus/o_keyFocus.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/o_numCoins.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "screens/panels/o_restart.hpp"
#include "screens/run_hud_fixture.hpp"
#include "screens/title/o_start_btn.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace {

using hud_support::R;
using hud_support::RunHudTest;

// --- The way in ---------------------------------------------------------------------------------

TEST_F(RunHudTest, TheTitleShowsTheStartButtonAndTheCoinBalance) {
    const game::o_start_btn& start = one<game::o_start_btn>();
    EXPECT_EQ(start.sprite, game->sprite("spr_start_btn"));
    const game::o_numCoins& coins = one<game::o_numCoins>();
    EXPECT_DOUBLE_EQ(coins.x, 480 - 102);
    EXPECT_DOUBLE_EQ(coins.y, 55);
}

TEST_F(RunHudTest, TheStartButtonPlaysTwiceThenRestsThreeSeconds) {
    game::o_start_btn& start = one<game::o_start_btn>();
    ASSERT_GT(start.frameCount(), 1);
    const double loop = start.frameCount() / game::o_start_btn::kAnimSpeed; // frames per loop
    const int rest = until([&] { return start.animSpeed == 0; }, 400);
    EXPECT_NEAR(rest, 2 * loop, 1.5);
    EXPECT_EQ(start.numAnimations, 0);
    EXPECT_DOUBLE_EQ(start.frame, 0);
    const int resumed = until([&] { return start.animSpeed > 0; }, 400);
    EXPECT_EQ(resumed, 3 * R);
    const int again = until([&] { return start.animSpeed == 0; }, 400);
    EXPECT_NEAR(again, 2 * loop, 1.5);
}

TEST_F(RunHudTest, MashingTheStartButtonClicksOnceAndEntersTheRunThreeFramesLater) {
    game::saveSelLevel(*game, 3);
    const game::o_start_btn& start = one<game::o_start_btn>();
    const double sx = start.x, sy = start.y;
    tap(sx, sy);
    EXPECT_EQ(mixer.count("snd_button"), 1);
    tap(sx, sy);
    EXPECT_EQ(game->room()->name, "rm_start");
    tap(sx, sy);
    EXPECT_EQ(game->room()->name, "rm_start");
    frames(1);
    EXPECT_EQ(game->room()->name, "rm_game"); // at the end of the third frame after the release
    EXPECT_EQ(mixer.count("snd_button"), 1);
    EXPECT_EQ(startUpVars(g()).lastBackground, 3);
    EXPECT_EQ(startUpVars(g()).numPlays, 1);
}

TEST_F(RunHudTest, TheStartButtonIsSilentWithEffectsOff) {
    startUpCommonVars(g()).soundEffectsOn = 0;
    tap(one<game::o_start_btn>().x, one<game::o_start_btn>().y);
    frames(3);
    EXPECT_EQ(game->room()->name, "rm_game");
    EXPECT_EQ(mixer.count("snd_button"), 0);
}

TEST_F(RunHudTest, TheRunHasItsHudWithTheBackButtonHidden) {
    startRun(2);
    EXPECT_EQ(game->count<game::obj_pause>(), 1);
    EXPECT_EQ(game->count<game::o_numCoins>(), 1);
    EXPECT_FALSE(one<game::o_back_main>().visible);
    EXPECT_TRUE(one<game::obj_pause>().visible);
}

// --- Pause in a run -------------------------------------------------------------------------------

TEST_F(RunHudTest, APauseHoldsTheBalloonAndTheColumnsAndAResumeLetsThemGo) {
    startRun(2);
    frames(5);
    tapPause();
    ASSERT_TRUE(paused());
    const double by = balloon()->y, cx = game->first<game::o_column01>()->x;
    frames(3 * R);
    EXPECT_DOUBLE_EQ(balloon()->y, by);
    EXPECT_DOUBLE_EQ(game->first<game::o_column01>()->x, cx);
    tapPause();
    frames(1);
    EXPECT_LT(game->first<game::o_column01>()->x, cx);
}

TEST_F(RunHudTest, ATapOnThePauseButtonAfterACrashDoesNothing) {
    startRun(2);
    ASSERT_GT(until([&] { return runVars(g()).isGameOver == 1; }, 200), 0);
    // While the balloon falls, and after the run is cleared away.
    tapPause();
    EXPECT_FALSE(paused());
    frames(R);
    tapPause();
    suspend();
    EXPECT_FALSE(paused());
    EXPECT_TRUE(one<game::o_back_main>().visible);
    tap(one<game::o_back_main>().x, one<game::o_back_main>().y);
    EXPECT_EQ(game->room()->name, "rm_start");
}

TEST_F(RunHudTest, ResumingFromBehindPausesFromBeforeTheCrashLeavesNothingFrozen) {
    startRun(2);
    // Pause and resume over and over while the balloon climbs out of the room; every tap also
    // holds and releases the screen, so the balloon sinks now and then.
    for (int i = 0; i < 200 && runVars(g()).isGameOver == 0; ++i) {
        if (i % 4 == 0)
            tapPause();
        else
            frames(1);
    }
    if (paused()) tapPause();
    ASSERT_GT(until([&] { return runVars(g()).isGameOver == 1; }, 400), 0);
    frames(2 * R);
    for (const auto& inst : game->instances())
        EXPECT_FALSE(inst->frozen) << inst->type()->name;
    EXPECT_TRUE(one<game::o_back_main>().visible);
}

// --- The panels' buttons ----------------------------------------------------------------------------

TEST_F(RunHudTest, RestartPlaysTheSameLevelAgain) {
    startRun(3);
    ASSERT_GT(until([&] { return runVars(g()).isGameOver == 1; }, 200), 0);
    game::saveSelLevel(*game, 1); // the selection moved on meanwhile
    game::o_restart& r = game->create<game::o_restart>(200, 400);
    EXPECT_EQ(r.sprite, game->sprite("spr_restart_small"));
    tap(r.x, r.y);
    EXPECT_EQ(mixer.count("snd_button"), 1);
    frames(1);
    EXPECT_EQ(game->room()->name, "rm_game");
    EXPECT_EQ(startUpVars(g()).lastBackground, 3);
    EXPECT_EQ(runVars(g()).isGameOver, 0);
    EXPECT_EQ(startUpVars(g()).numPlays, 2);
}

struct NextCase {
    const char* name;
    int level;        // the level played
    int available;    // the panel's nextLevelAvailable
    int nextUnlocked; // the next level's lock state
    bool leaves;      // a new run starts
    int playedNext;   // the level of that run
};

class NextLevelTest : public RunHudTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, StartsTheNextLevelOnlyWhenItIsThere) {
    const NextCase c = GetParam();
    startRun(c.level);
    ASSERT_GT(until([&] { return runVars(g()).isGameOver == 1; }, 200), 0);
    if (c.level < 5)
        levelTableVars(g()).Levels[static_cast<std::size_t>(c.level)]->levelUnlocked = c.nextUnlocked;
    game::o_nextLevel& n = game->create<game::o_nextLevel>(300, 400);
    n.nextLevelAvailable = c.available;
    tap(n.x, n.y);
    frames(1);
    EXPECT_EQ(game->room()->name, "rm_game");
    EXPECT_EQ(startUpVars(g()).numPlays, c.leaves ? 2 : 1);
    EXPECT_EQ(runVars(g()).isGameOver, c.leaves ? 0 : 1);
    if (c.leaves) {
        EXPECT_EQ(startUpVars(g()).lastBackground, c.playedNext);
    } else {
        EXPECT_TRUE(one<game::o_back_main>().visible); // the way out stays open
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NextLevelTest,
                         ::testing::Values(NextCase{"Unlocked", 2, 1, 1, true, 3},
                                           NextCase{"NotAvailable", 2, 0, 1, false, 0},
                                           NextCase{"Locked", 2, 1, 0, false, 0},
                                           NextCase{"AfterTheLastLevelReplaysIt", 5, 1, 0, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The keyboard alone pauses and resumes a run: P (or the Pause key) pauses and shows the focus on
// the paused screen's buttons at once, Enter presses the focused one (resume), Escape resumes too.
TEST_F(RunHudTest, PPausesARunAndTheKeysWorkThePausedScreen) {
    startUpVars(g()).highScore = 100; // past the first-run help
    startRun(1);
    frames(5);
    key(game::obj_pause::kPauseLetter);
    ASSERT_TRUE(paused());
    frames(1);
    game::o_keyFocus* focus = game::keyFocus(*game);
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->ringShown());
    EXPECT_EQ(focus->focused(), game->first<game::obj_pause>()) << "resume is where the focus starts";
    key(engine::keys::Down); // to the back-to-menu button, and back up
    EXPECT_EQ(focus->focused(), game->first<game::o_back_main>());
    key(engine::keys::Up);
    key(engine::keys::Enter);
    EXPECT_FALSE(paused());
    EXPECT_EQ(runVars(g()).isGameOver, 0);
    EXPECT_EQ(game->room()->name, "rm_game");

    key(engine::keys::Pause);
    ASSERT_TRUE(paused());
    key(engine::keys::Back);
    EXPECT_FALSE(paused());
    key(game::obj_pause::kPauseLetter);
    ASSERT_TRUE(paused());
    key(game::obj_pause::kPauseLetter);
    EXPECT_FALSE(paused());
}
