// Insects: they end the run whatever the balloon holds, follow a low balloon's height, and free
// the insect timer when they leave.
#include <gtest/gtest.h>

#include <functional>

#include "run/hazards/o_insect.hpp"
#include "run/play_fixture.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using play_support::PlayFixture;

TEST(Insect, EndsTheRunWhateverLifeOrInvincibilityTheBalloonHas) {
    struct Case {
        const char* name;
        std::function<void(GlobalState&)> setup;
        bool ends;
    };
    const Case cases[] = {
        {"a life held", [](GlobalState& s) { runVars(s).myLives = 1; }, true},
        {"invincible", [](GlobalState& s) { runVars(s).isInvincible = 1; }, true},
        {"hits switched off", [](GlobalState& s) { startUpVars(s).hitActive = 0; }, true},
        {"the continue window open", [](GlobalState& s) { runVars(s).isInContinueMode = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        Game& game = f.quietRun(1);
        c.setup(f.g());
        const int lives = runVars(f.g()).myLives;
        f.onBalloon<o_insect>();
        f.hover(1);
        EXPECT_EQ(runVars(f.g()).isGameOver, c.ends ? 1 : 0);
        EXPECT_EQ(game.exists<o_insect>(), !c.ends);
        EXPECT_EQ(runVars(f.g()).myLives, lives) << "no life is spent";
    }
}

TEST(Insect, FollowsABalloonBelowFiveHundredEveryFiveFramesButABlueFlameNever) {
    struct Case {
        int level;
        double balloonY;
        bool follows;
    };
    const Case cases[] = {{1, 540, true}, {2, 480, false}, {5, 540, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayFixture f;
        Game& game = f.quietRun(c.level);
        f.hover(1, c.balloonY);
        o_insect& insect = game.create<o_insect>(470, 560);
        insect.hspeed = 0; // stay at the right edge, away from the balloon
        EXPECT_EQ(insect.sprite->name, c.level == 5 ? "spr_blueFlame" : insect.sprite->name);
        const double balloonAt = c.balloonY; // timers run before anything moves in a frame
        for (int frame = 1; frame <= 12; ++frame) {
            f.hover(1, c.balloonY);
            const bool snapped = c.follows && frame >= 5;
            EXPECT_EQ(insect.y, snapped ? balloonAt : 560) << "frame " << frame;
        }
    }
}

TEST(Insect, LeavingFreesTheInsectTimerAlsoForOneThatNeverEnteredTheRoom) {
    PlayFixture f;
    Game& game = f.quietRun(4);
    o_ctr_obst* ctr = game.first<o_ctr_obst>();
    ASSERT_NE(ctr, nullptr);
    ctr->insectActive = 1;
    o_insect& low = game.create<o_insect>(30, 530);
    low.hspeed = -8;
    f.hover(10);
    EXPECT_FALSE(game.exists<o_insect>());
    EXPECT_EQ(ctr->insectActive, 0);

    // Sent above a balloon flying near the top: it crosses the room above its top edge.
    ctr->insectActive = 1;
    game.create<o_insect>(500, -40);
    f.hover(120);
    EXPECT_FALSE(game.exists<o_insect>());
    EXPECT_EQ(ctr->insectActive, 0);
}
