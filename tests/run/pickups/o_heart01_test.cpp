// Hearts: one spare life with its icon and "Extra Life!", stepping off coins, gone at game over.
#include <gtest/gtest.h>

#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_showLive.hpp"
#include "run/play_fixture.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using play_support::PlayFixture;

// Puts hearts in a cleared run and reads back the run variables, sounds, analytics and drawn texts
// that result. Where a heart has to be taken it is created on the balloon, and a single frame is
// then enough for the contact. Where it has to move aside, its position is read straight after
// creation, with no frame run.
TEST(Heart, GivesOneLifeShownByTheIconUntilItIsSpent) {
    PlayFixture f;
    Game& game = f.quietRun(2);
    startUpVars(f.g()).use_GA_Tracking = 1;
    // This reference is good only until the hover below, because that frame takes the heart and
    // destroys it. Anything read from the heart itself has to come before.
    const o_heart01& heart = f.onBalloon<o_heart01>();
    EXPECT_EQ(heart.depth, -100000);
    f.hover(1);
    ASSERT_FALSE(game.exists<o_heart01>());
    EXPECT_EQ(runVars(f.g()).myLives, 1);
    EXPECT_EQ(runVars(f.g()).maxHearts, 2);
    EXPECT_EQ(f.soundPlays("snd_liveUp"), 1);
    EXPECT_EQ(f.hits("Heart"), 1);
    const o_showLive* icon = game.first<o_showLive>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->x, 480 - 80);
    EXPECT_EQ(icon->y, 30);
    EXPECT_EQ(icon->depth, -100000);
    EXPECT_EQ(icon->animSpeed, 0);

    ASSERT_EQ(f.floatingTexts().size(), 1u);
    const o_floating_text& t = *f.floatingTexts()[0];
    EXPECT_EQ(t.text1, "Extra");
    EXPECT_EQ(t.text2, "Life!");
    EXPECT_EQ(t.timeShown, 60);
    EXPECT_EQ(t.showText, 1);
    EXPECT_TRUE(f.drawnText("Extra"));
    EXPECT_TRUE(f.drawnText("Life!"));
    // One frame has passed since the pickup, so these 60 use up timeShown: the text goes while the
    // icon stays.
    f.hover(60);
    EXPECT_FALSE(f.drawnText("Life!")) << "two seconds";
    EXPECT_TRUE(game.exists<o_showLive>());
}

TEST(Heart, StepsOffACoinOrAQuestionMarkCoin) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    const engine::Sprite coin = game.sprite("spr_coin01");
    game.create<o_coin01>(300, 150);
    const o_heart01& a = game.create<o_heart01>(300, 150);
    EXPECT_EQ(a.x, 300 + coin->width);
    EXPECT_EQ(a.y, 150 + coin->height);
    game.create<o_coin_question_mark>(300, 400);
    const o_heart01& b = game.create<o_heart01>(300, 400);
    // The sidestep from a question mark coin is measured with the spr_coin01 width too.
    EXPECT_EQ(b.x, 300 + coin->width);
    const o_heart01& c = game.create<o_heart01>(200, 500);
    EXPECT_EQ(c.x, 200) << "nothing under it";
}

TEST(Heart, VanishesOnceTheRunIsOverAndIsNotTakenThen) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    f.onBalloon<o_heart01>();
    // Set after the heart is already on the balloon, so the frame has both a contact and a
    // finished run, and the latter must win.
    runVars(f.g()).isGameOver = 1;
    f.frames(1);
    EXPECT_FALSE(game.exists<o_heart01>());
    EXPECT_EQ(runVars(f.g()).myLives, 0);
}
