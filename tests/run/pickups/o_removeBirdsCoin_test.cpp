// The remove-birds coin of the closing wave.
#include <gtest/gtest.h>

#include "run/hazards/o_bird.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/play_fixture.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using play_support::PlayFixture;

// Takes the coin with birds in the sky and with none, then checks which picture it wears on each
// level. Every case starts its own run, so score and sounds count from a fresh state.
TEST(RemoveBirdsCoin, ClearsTheSkyForAPointABird) {
    for (int birds : {3, 0}) {
        SCOPED_TRACE(birds);
        PlayFixture f;
        Game& game = f.quietRun(2);
        for (int i = 0; i < birds; ++i)
            game.create<o_bird>(350 + 30 * i, 120).sprite = game.sprite("spr_dove");
        f.onBalloon<o_removeBirdsCoin>();
        f.hover(1);
        EXPECT_FALSE(game.exists<o_removeBirdsCoin>());
        EXPECT_FALSE(game.exists<o_bird>());
        // Three birds give 3 points; with none the coin is still taken and scores 0.
        EXPECT_EQ(runVars(f.g())._score, birds);
        // Either sound may play, so the sum proves exactly one did.
        EXPECT_EQ(f.soundPlays("snd_noBirds01") + f.soundPlays("snd_noBirds02"), 1);
    }
}

TEST(RemoveBirdsCoin, ShowsUfosInOuterSpaceAndBirdsElsewhere) {
    for (int level = 1; level <= 5; ++level) {
        PlayFixture f;
        Game& game = f.quietRun(level);
        const o_removeBirdsCoin& c = game.create<o_removeBirdsCoin>(400, 200);
        EXPECT_EQ(c.sprite->name, level == 5 ? "spr_noUfos" : "spr_noBirds");
        EXPECT_EQ(c.animSpeed, 0.6);
    }
}
