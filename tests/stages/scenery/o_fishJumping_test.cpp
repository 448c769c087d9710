// A jumping fish leaps once and is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "stages/scenery/o_fishJumping.hpp"
#include "stages/scenery_fixture.hpp"

using namespace game;
using stage_support::SceneryFixture;

// Steps one fish to the last frame of its leap and then one further, pinning its lifetime to the
// exact frame.
TEST(JumpingFish, IsGoneAtTheEndOfItsOneLeap) {
    SceneryFixture f;
    f.startWithArt();
    o_fishJumping& fish = f.game->create<o_fishJumping>(120, 540);
    // Subtracting 1e-9 keeps rounding noise just above a whole number from adding a frame.
    const int leap = static_cast<int>(std::ceil(fish.frameCount() / o_fishJumping::kAnimSpeed - 1e-9));
    const engine::InstanceId id = fish.id();
    f.frames(leap - 1);
    EXPECT_NE(f.game->find(id), nullptr);
    f.frames(1);
    EXPECT_EQ(f.game->find(id), nullptr);
}
