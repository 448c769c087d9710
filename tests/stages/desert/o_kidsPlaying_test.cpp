// The children's game on the dune runs one way and, every five seconds, the other way.
#include <gtest/gtest.h>

#include <cmath>

#include "stages/desert/o_kidsPlaying.hpp"
#include "stages/scenery_fixture.hpp"

using namespace game;
using stage_support::SceneryFixture;

// Follows six turns in a row, so the game has to go back and forth and not turn just once.
TEST(KidsPlaying, TheirGameTurnsRoundEveryFiveSecondsAtANewPace) {
    SceneryFixture f;
    f.startWithArt();
    o_kidsPlaying& kids = f.game->create<o_kidsPlaying>(195, 407);
    double speed = kids.animSpeed;
    EXPECT_GE(speed, 0.1);
    EXPECT_LT(speed, 0.3);
    for (int turn = 0; turn < 6; ++turn) {
        f.frames(5 * 30 - 1);
        EXPECT_EQ(kids.animSpeed, speed) << "no turn before five seconds";
        f.frames(1);
        // A negative product means opposite signs, whichever way they ran before: 0.2 and -0.15
        // give -0.03.
        EXPECT_LT(kids.animSpeed * speed, 0) << "the other way";
        EXPECT_GE(std::abs(kids.animSpeed), 0.1);
        EXPECT_LT(std::abs(kids.animSpeed), 0.3);
        // The next turn is compared with this new pace.
        speed = kids.animSpeed;
    }
}
