// Rockets: the launch with the flame, the drift fixed at launch, and what removes them.
#include <gtest/gtest.h>

#include "run/hazards/o_rocket.hpp"
#include "run/hazards/o_rocket_flame.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/play_fixture.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using play_support::PlayFixture;

namespace {

o_rocket& launch(Game& game, double x, double y) {
    o_rocket& r = game.create<o_rocket>(x, y);
    r.hspeed = runVars(game.state()).objectsSpeed;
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
    runVars(f.g()).QM_effect = 3;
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

// The exhaust leaves where it is drawn to: the space rocket's flame hangs from its nozzle (no sky
// between them), the firework's sparks spray from the fuse under its paper tube, not from the end
// of its guide stick.
TEST(Rocket, TheFlameComesOutOfTheNozzleOrTheFuse) {
    for (bool space : {true, false}) {
        SCOPED_TRACE(space ? "space rocket" : "firework");
        PlayFixture f;
        Game& game = f.quietRun(space ? 5 : 2);
        game.forEach<o_ctr_obst>([](o_ctr_obst& c) { c.startRocket(300, 600 - 48); });
        const o_rocket& rocket = *game.first<o_rocket>();
        const o_rocket_flame& flame = *game.find<o_rocket_flame>(rocket.objFlame);
        EXPECT_EQ(rocket.sprite->name, space ? "spr_rocket" : "spr_fw_rocket");
        // Made with the rocket, under its own image's box, before the launcher gives it a firework's.
        const engine::Sprite own = game.sprite("spr_rocket");
        EXPECT_EQ(flame.y, rocket.y + own->mask.bottom - own->originY + 2)
            << "the flame's place stays the rule's";
        const engine::Rect body = rocket.contactShape().bounds(), fire = flame.contactShape().bounds();
        if (space) {
            EXPECT_LE(fire.top, body.bottom) << "touching the nozzle";
            EXPECT_GE(fire.top, body.bottom - 2) << "and not swallowing it";
        } else {
            // The fuse is the tube's end, 8 to 9 px below the rocket's centre; the stick goes on
            // to the frame's foot.
            EXPECT_NEAR(fire.top, rocket.y + 8.5, 1.5);
            EXPECT_LT(fire.top, body.bottom - 10);
        }
    }
}
