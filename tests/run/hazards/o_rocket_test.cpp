// Rockets: the launch with the flame, the drift fixed at launch, and what removes them.
#include <gtest/gtest.h>

#include "run/hazards/o_rocket.hpp"
#include "run/hazards/o_rocket_flame.hpp"
#include "run/play_fixture.hpp"

using namespace game;
using play_support::PlayFixture;

namespace {

o_rocket& launch(Game& game, double x, double y) {
    o_rocket& r = game.create<o_rocket>(x, y);
    r.hspeed = game.state().objectsSpeed;
    r.onUserEvent(0);
    return r;
}

} // namespace

TEST(Rocket, RisesWithItsFlameUnderItAndKeepsItsDriftThroughGoingFaster) {
    PlayFixture f;
    Game& game = f.quietRun(2);
    o_rocket& rocket = launch(game, 400, 600 - 48);
    const o_rocket_flame* flame = game.find<o_rocket_flame>(rocket.objFlame);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->x, rocket.x);
    EXPECT_EQ(flame->y, rocket.bbox().bottom + 2);
    EXPECT_EQ(flame->depth, rocket.depth);
    EXPECT_EQ(rocket.frame, 1);
    EXPECT_EQ(flame->frame, 1);
    EXPECT_EQ(flame->animSpeed, rocket.animSpeed);
    const double dx = flame->x - rocket.x, dy = flame->y - rocket.y;
    f.g().QM_effect = 3;
    f.hover(20);
    EXPECT_DOUBLE_EQ(rocket.x, 400 - 3 * 20) << "the faster power-up does not hurry it";
    EXPECT_DOUBLE_EQ(rocket.y, 600 - 48 - 5.5 * 20);
    EXPECT_DOUBLE_EQ(flame->x - rocket.x, dx);
    EXPECT_DOUBLE_EQ(flame->y - rocket.y, dy);
}

TEST(Rocket, TakesItsFlameWhenItLeavesTheRoomOrIsDestroyed) {
    PlayFixture f;
    Game& game = f.quietRun(5);
    o_rocket& high = launch(game, 400, 40);
    const engine::InstanceId highFlame = high.objFlame;
    f.hover(15);
    EXPECT_FALSE(game.exists<o_rocket>()) << "gone through the top edge";
    EXPECT_EQ(game.find(highFlame), nullptr);

    o_rocket& low = launch(game, 400, 552);
    const engine::InstanceId lowFlame = low.objFlame;
    low.destroy();
    EXPECT_EQ(game.find(lowFlame), nullptr);
    EXPECT_FALSE(game.exists<o_rocket_flame>());
}
