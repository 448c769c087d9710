// The plants that stir once: Desert Town's blossoms and Ancient City's berry bush play their one
// slow play (taking a new pace after five seconds) and then stay on their first frame for good.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "stages/ancient/o_berryBush.hpp"
#include "stages/desert/o_flower.hpp"
#include "stages/scenery_fixture.hpp"

using namespace game;
using stage_support::SceneryFixture;

TEST(PlaysOnce, AFlowerOrBerryBushPlaysOnceAndThenStaysStillOnItsFirstFrame) {
    const std::pair<const char*, std::function<PlaysOnce&(Game&)>> cases[] = {
        {"flower", [](Game& g) -> PlaysOnce& { return g.create<o_flower>(300, 280); }},
        {"berry bush", [](Game& g) -> PlaysOnce& { return g.create<o_berryBush>(435, 525); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        SceneryFixture f;
        f.startWithArt();
        PlaysOnce& plant = make(*f.game);
        EXPECT_GE(plant.animSpeed, 0.01);
        EXPECT_LT(plant.animSpeed, 0.03);
        f.frames(5 * 30);
        EXPECT_GE(plant.animSpeed, 0.01) << "a new pace";
        int frames = 0;
        while (!plant.played && ++frames < 20000)
            f.frames(1);
        ASSERT_EQ(plant.played, 1);
        for (int i = 0; i < 3000; ++i) {
            f.frames(1);
            ASSERT_EQ(plant.frame, 0);
            ASSERT_EQ(plant.animSpeed, 0);
        }
    }
}

TEST(PlaysOnce, AFlowerShowsOneOfTwoBlossoms) {
    SceneryFixture f;
    f.startWithArt();
    std::set<std::string> looks;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        f.game->seed(seed);
        looks.insert(f.game->create<o_flower>(300, 280).sprite->name);
    }
    EXPECT_EQ(looks, (std::set<std::string>{"spr_flower01", "spr_flower02"}));
}
