// Clearing the play at the end of a run, and the closing wave's quotas.
#include <gtest/gtest.h>

#include "engine/puff.hpp"
#include "run/extra/extra_stage_quota.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/hazards/o_rocket.hpp"
#include "run/hazards/o_rocket_flame.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pickups/o_showLive.hpp"
#include "run/pieces/column_pieces.hpp"
#include "run/play_fixture.hpp"
#include "run/remove_objects.hpp"
#include "stages/ancient/o_dolphin.hpp"
#include "stages/desert/o_L_camel.hpp"
#include "stages/desert/o_R_camel.hpp"
#include "stages/desert/o_kidsPlaying.hpp"
#include "stages/effects/o_countdown.hpp"
#include "stages/effects/screen_effects.hpp"
#include "stages/mountain/meadow.hpp"
#include "stages/mountain/o_mountain_goat.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using play_support::PlayFixture;

// Fills a run with pickups, hazards, puffs and scenery, calls removeObjects once and checks type
// by type what is gone and what remains. Each test then runs one more frame, so that objects left
// behind meet the absence of the removed ones. The last test stands apart: it checks the number of
// birds and coins given for each difficulty, without any run.
TEST(RemoveObjects, ClearsPickupsHazardsAndPuffsButLetsRocketsFlyOn) {
    PlayFixture f;
    Game& game = f.quietRun(2);
    // An active power-up is faked here to show that clearing its countdown leaves these two
    // variables alone; ending the effect is a separate matter.
    runVars(f.g()).QM_effect = 3;
    runVars(f.g()).inQM = 1;
    engine::createPuff(game, engine::PuffStyle::Cloud, 200, 200);
    engine::createPuff(game, engine::PuffStyle::Sparkle, 200, 200);
    game.create<o_coin01>(300, 100);
    game.create<o_removeBirdsCoin>(300, 150);
    game.create<o_coin_question_mark>(300, 200);
    game.create<o_countdown>(380, 68);
    game.create<o_showLive>(400, 30);
    game.create<o_insect>(460, 530);
    game.create<o_bird>(400, 150);
    game.create<o_heart01>(300, 250);
    game.create<o_rocket>(250, 550);
    game.create<o_sword01>(350, 80);
    showFloatingText(game, 100, 100, "Saved!", "", 30);

    removeObjects(game);
    EXPECT_FALSE(game.exists<engine::Puff>());
    EXPECT_FALSE(game.exists<o_coin01>());
    EXPECT_FALSE(game.exists<o_removeBirdsCoin>());
    EXPECT_FALSE(game.exists<o_coin_question_mark>());
    EXPECT_FALSE(game.exists<o_countdown>());
    EXPECT_FALSE(game.exists<o_showLive>());
    EXPECT_FALSE(game.exists<o_insect>());
    EXPECT_FALSE(game.exists<o_bird>());
    EXPECT_FALSE(game.exists<o_heart01>());
    EXPECT_TRUE(game.exists<o_rocket>());
    // The test never creates a flame: the rocket brings its own, and the two have to survive
    // together.
    EXPECT_TRUE(game.exists<o_rocket_flame>());
    // Columns are not part of the clearing, and neither is the floating text below.
    EXPECT_TRUE(game.exists<o_sword01>());
    EXPECT_TRUE(game.exists<o_floating_text>());
    EXPECT_EQ(runVars(f.g()).QM_effect, 3) << "removing the countdown does not end the power-up by itself";
    EXPECT_EQ(runVars(f.g()).inQM, 1);
    f.frames(1); // and nothing trips over what went
}

TEST(RemoveObjects, TakesTheCamelsTheDolphinTheChildrenAndTheGoatButLeavesTheRestOfTheScenery) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    game.create<o_L_camel>(85, 564);
    game.create<o_R_camel>(380, 574);
    game.create<o_dolphin>(290, 550);
    game.create<o_kidsPlaying>(195, 407);
    game.create<o_mountain_goat>(370, 300);
    game.create<o_horse>(345, 519);
    removeObjects(game);
    // Asks for the type both camels share, so one check covers the left and the right one.
    EXPECT_FALSE(game.exists<DesertCamel>());
    EXPECT_FALSE(game.exists<o_dolphin>());
    EXPECT_FALSE(game.exists<o_kidsPlaying>());
    EXPECT_FALSE(game.exists<o_mountain_goat>());
    EXPECT_TRUE(game.exists<o_horse>());
    f.frames(1);
}

TEST(ClosingWave, SendsMoreBirdsAndCoinsTheHarderTheLevel) {
    // Read in step with the difficulties below: 0 gives 15, 1 gives 25 and 2 gives 35, for birds
    // and coins alike. Values on either side of that range, such as 3 and -1, give 0 and so an
    // empty wave.
    const int expected[] = {15, 25, 35, 0, 0};
    const int difficulties[] = {0, 1, 2, 3, -1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(numBirds(difficulties[i]), expected[i]) << difficulties[i];
        EXPECT_EQ(numCoins(difficulties[i]), expected[i]) << difficulties[i];
    }
}
