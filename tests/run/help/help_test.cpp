// The first-run help in real runs: when it starts, what it holds, how it ends, and the touches
// around it.
#include <gtest/gtest.h>

#include "run/help/o_BalloonHelp.hpp"
#include "run/help/o_Help.hpp"
#include "run/o_balloon.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/run_hud_fixture.hpp"
#include "screens/text_boxes.hpp"
#include "screens/title/o_hand01.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace {

using hud_support::R;
using hud_support::RunHudTest;

// A balloon left untouched rises until it passes the help's top line. The help then takes over
// without ending the run, holds the columns still and starts the level again.
TEST_F(RunHudTest, AFirstDesertRunWithoutATouchShowsTheHelpAndRestartsTheLevel) {
    startRun(1);
    ASSERT_EQ(startUpVars(g()).numPlays, 1);
    double lastY = balloon()->y;
    const int shown = until(
        [&] {
            // Checked before the height is read, so lastY keeps the balloon's height from the last
            // frame before the help; by the time showingHelp is set the balloon is gone.
            if (runVars(g()).showingHelp) return true;
            lastY = balloon() ? balloon()->y : lastY;
            return false;
        },
        120);
    ASSERT_GT(shown, 0);
    EXPECT_LT(lastY, game::o_Help::kTopLine);
    EXPECT_EQ(runVars(g()).isGameOver, 0);
    EXPECT_EQ(balloon(), nullptr);
    const auto* demo = game->first<game::o_BalloonHelp>();
    ASSERT_NE(demo, nullptr);
    EXPECT_DOUBLE_EQ(demo->x, 70);
    EXPECT_EQ(game->count<game::o_hand01>(), 1);
    game->forEach<game::o_column01>([](const game::o_column01& p) { EXPECT_DOUBLE_EQ(p.hspeed, 0); });
    const double columnX = game->first<game::o_column01>()->x;
    frames(2 * R);
    EXPECT_DOUBLE_EQ(game->first<game::o_column01>()->x, columnX); // play holds still

    // Five seconds after it started, the level starts afresh.
    const int restarted = until([&] { return startUpVars(g()).numPlays == 2; }, 5 * R);
    // The 2 * R frames spent watching the columns count too, so the wait must come to exactly 3 *
    // R. Its limit of 5 * R is wider, so a restart that comes somewhat late shows up here with its
    // frame count.
    EXPECT_EQ(2 * R + restarted, 5 * R); // the room changes at the end of the help's last frame
    EXPECT_EQ(runVars(g()).showingHelp, 0);
    EXPECT_EQ(runVars(g()).obstPassed, 0);
    EXPECT_EQ(game->count<game::o_BalloonHelp>(), 0);
    EXPECT_EQ(game->count<game::o_hand01>(), 0);
    ASSERT_NE(balloon(), nullptr);
}

// The first run's opening message falls through where the hint's lines go: while the hand shows,
// no other text may lie on them.
TEST_F(RunHudTest, TheHintsLinesAreNeverCoveredByAnotherTextWhileTheHandShows) {
    startRun(1);
    const std::string opening = "Avoid the swords!";
    bool openingSeen = false;
    int handFrames = 0;
    // Stops at the restart, when numPlays becomes 2, so only the first run's texts are looked at.
    for (int f = 0; f < 8 * R && startUpVars(g()).numPlays == 1; ++f) {
        frames(1);
        const auto boxes = testing_support::textBoxes(game->displayList(), game->measure());
        const auto* hand = game->first<game::o_hand01>();
        if (!hand || !hand->visible) {
            for (const auto& t : boxes)
                openingSeen = openingSeen || t.text == opening;
            continue;
        }
        ++handFrames;
        // The hint's boxes are gathered in a pass of their own, because another text may come
        // before them in the list.
        std::vector<engine::Rect> hint;
        for (const auto& t : boxes)
            if (t.text == "Tap & HOLD" || t.text == "to go down") hint.push_back(t.box);
        // The two lines come as a pair, so an odd count means one was drawn without the other.
        ASSERT_EQ(hint.size() % 2, 0u);
        ASSERT_FALSE(hint.empty());
        for (const auto& t : boxes) {
            // A text faded out completely covers nothing, so its box may lie on the hint.
            if (t.text == "Tap & HOLD" || t.text == "to go down" || t.alpha <= 0) continue;
            for (const auto& h : hint)
                EXPECT_FALSE(t.box.overlaps(h)) << "\"" << t.text << "\" on the hint";
        }
    }
    // Without these two checks the test would also pass if the message or the hand never appeared
    // and nothing was compared.
    EXPECT_TRUE(openingSeen);
    EXPECT_GT(handFrames, 2 * R);
}

TEST_F(RunHudTest, APlayerWithAHighScoreOfFourNeverSeesTheHelp) {
    startUpVars(g()).highScore = 4;
    startRun(1);
    frames(1);
    EXPECT_EQ(game->count<game::o_Help>(), 0);
    until([&] { return runVars(g()).isGameOver == 1; }, 200);
    // The early-crash test gives the help 3 frames to appear after the run ends; a whole second
    // here is ample for one that should not come.
    frames(R);
    EXPECT_EQ(runVars(g()).showingHelp, 0);
    EXPECT_EQ(game->count<game::o_BalloonHelp>(), 0);
}

TEST_F(RunHudTest, TheHelpIsOnlyForDesertTown) {
    // The same untouched flight on level 1 brings the help with isGameOver still 0; here it has to
    // end the run.
    startRun(2);
    ASSERT_GT(until([&] { return runVars(g()).isGameOver == 1; }, 200), 0); // the balloon leaves the top
    frames(R);
    EXPECT_EQ(runVars(g()).showingHelp, 0);
    EXPECT_EQ(game->count<game::o_BalloonHelp>(), 0);
}

TEST_F(RunHudTest, AfterTheFirstRunsEarlyCrashTheHelpShowsButTheRunStaysOver) {
    startRun(1);
    hold(true); // straight down, into a column or out through the bottom
    ASSERT_GT(until([&] { return runVars(g()).isGameOver == 1; }, 300), 0);
    // The crash must come before any column is passed, since that is the case under test.
    ASSERT_EQ(runVars(g()).obstPassed, 0);
    ASSERT_GT(until([&] { return runVars(g()).showingHelp == 1; }, 3), 0);
    EXPECT_EQ(game->count<game::o_BalloonHelp>(), 1);
    ASSERT_GT(until([&] { return runVars(g()).showingHelp == 0; }, 5 * R + 1), 0);
    // Two more frames give a wrongly started run or a new balloon time to appear before the
    // checks.
    frames(2);
    EXPECT_EQ(game->room()->name, "rm_game");
    EXPECT_EQ(startUpVars(g()).numPlays, 1); // no new run
    EXPECT_EQ(runVars(g()).isGameOver, 1);
    EXPECT_EQ(game->count<game::o_Help>(), 0);
    EXPECT_EQ(game->count<game::o_BalloonHelp>(), 0);
    EXPECT_EQ(game->count<game::o_hand01>(), 0);
    EXPECT_EQ(game->count<game::o_balloon>(), 0) << "no balloon rises from the crash's screen";
    // The way out must work again after the help: a tap on the back button leads to the start
    // room.
    tap(one<game::o_back_main>().x, one<game::o_back_main>().y);
    EXPECT_EQ(game->room()->name, "rm_start");
}

TEST_F(RunHudTest, PausingDuringTheHelpHoldsItsTimerToo) {
    startRun(1);
    ASSERT_GT(until([&] { return runVars(g()).showingHelp == 1; }, 120), 0);
    tapPause();
    ASSERT_TRUE(paused());
    // Twice the help's own 5 * R, so a timer still running under the pause would have restarted
    // the level by now.
    frames(10 * R);
    EXPECT_EQ(startUpVars(g()).numPlays, 1);
    EXPECT_EQ(runVars(g()).showingHelp, 1);
    tapPause();
    // At most the full 5 * R can be left on the held timer, so the restart has to come within that
    // many frames of resuming.
    ASSERT_GT(until([&] { return startUpVars(g()).numPlays == 2; }, 5 * R), 0);
    EXPECT_FALSE(paused());
}

TEST_F(RunHudTest, HoldingThroughTheHelpsRestartSinksTheNewBalloonUntilTheRelease) {
    startRun(1);
    ASSERT_GT(until([&] { return runVars(g()).showingHelp == 1; }, 120), 0);
    // Pressed once, while the help shows, and not again after the restart: the new level's balloon
    // has to pick up a touch that began before it existed.
    hold(true);
    ASSERT_GT(until([&] { return startUpVars(g()).numPlays == 2; }, 5 * R + 5), 0);
    frames(10);
    ASSERT_NE(balloon(), nullptr);
    // Heights grow downwards, so a positive vspeed is sinking; after the release it must be back
    // at exactly iVspeed within 4 frames.
    EXPECT_GT(balloon()->vspeed, 0);
    hold(false);
    frames(4);
    EXPECT_DOUBLE_EQ(balloon()->vspeed, balloon()->iVspeed);
}

} // namespace
