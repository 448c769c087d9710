// Endless mode end to end: Outer Space completed, the level completed panel's next level plays
// it again, and its second completion goes on without an obstacle count: the gaps narrow, the
// back-to-menu button stays, no coins come, the pause is refused, and the crash that ends it
// shows the high score on the game over panel.
#include <gtest/gtest.h>

#include "app/autopilot.hpp"
#include "run/o_ctr_main.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/run_fixture.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

using namespace game;
using run_support::RunFixture;

TEST(EndlessMode, OuterSpaceCompletedTwiceWithoutTheTitlePlaysOnUntilACrash) {
    RunFixture f;
    Game& game = f.bootWithArt(6);
    saveSelLevel(game, 5);
    auto pilot = app::makeAutopilot();
    auto frame = [&] {
        engine::FrameInput in;
        pilot(game, in);
        game.runFrame(in);
    };
    // Two runs of Outer Space, each started at its obstacle count so the closing wave comes at once.
    int panels = 0;
    engine::InstanceId run = 0, panel = 0;
    for (long i = 0; i < 12000 && !startUpVars(f.g()).inEndlessMode; ++i) {
        frame();
        if (game.room() != &rm_game()) continue;
        const engine::Instance* ctr = game.first<o_ctr_main>();
        if (ctr && ctr->id() != run) {
            run = ctr->id();
            runVars(f.g()).obstPassed = runVars(f.g()).currLevel->obstForLevel;
        }
        if (const o_LevelCompleted* p = game.first<o_LevelCompleted>(); p && p->id() != panel) {
            panel = p->id();
            ++panels;
            EXPECT_EQ(titleVars(f.g()).lastLevelCompleted, 1);
            EXPECT_EQ(f.game->find<o_nextLevel>(p->btnNextLevel)->nextLevelAvailable, 1);
        }
        ASSERT_EQ(runVars(f.g()).isGameOver, 0) << "the autopilot flies both closing waves";
    }
    ASSERT_EQ(startUpVars(f.g()).inEndlessMode, 1);
    EXPECT_EQ(panels, 1) << "the second completion shows no panel";
    EXPECT_EQ(startUpVars(f.g()).numPlays, 2);

    // Endless: the run goes on with the balloon, the back-to-menu button shows, no coins come.
    const int passed = runVars(f.g()).obstPassed;
    const int coinsBefore = game.count<o_coin01>() + game.count<o_coin_question_mark>();
    EXPECT_EQ(coinsBefore, 0);
    for (int i = 0; i < 3000 && runVars(f.g()).obstPassed < passed + 20; ++i) {
        frame();
        ASSERT_EQ(runVars(f.g()).isGameOver, 0);
        ASSERT_EQ(game.count<o_coin01>() + game.count<o_coin_question_mark>(), 0)
            << "no coins in endless mode";
    }
    EXPECT_GE(runVars(f.g()).obstPassed, passed + 16) << "columns keep coming";
    EXPECT_GE(obstacleVars(f.g()).gapReduced, 1) << "and their gaps narrow";
    EXPECT_LT(obstacleVars(f.g()).xGapFrom, 120);
    EXPECT_TRUE(game.first<o_back_main>()->visible);
    game.first<obj_pause>()->onUserEvent(obj_pause::kPause);
    EXPECT_FALSE(game.first<obj_pause>()->paused()) << "the pause is refused";

    // A crash ends it on the game over panel, with the high score and no next level.
    f.balloon()->y = -200;
    for (int i = 0; i < 5; ++i)
        frame();
    ASSERT_EQ(runVars(f.g()).isGameOver, 1);
    const o_gameOver* over = game.first<o_gameOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->btnNextLevel, 0);
    EXPECT_EQ(over->lvlHigh, startUpVars(f.g()).highScore);
    bool high = false;
    for (const engine::DrawCmd& c : game.displayList().cmds)
        high = high || (c.kind == engine::DrawKind::Text && c.text == "HIGH");
    EXPECT_TRUE(high);
}
