// The drawing size the title fixes: the room's without views, else the box of the visible views.
#include <gtest/gtest.h>

#include "screens/title/game_fix_resolution.hpp"

using namespace game;

TEST(GameFixResolution, RoomSizeWithoutViewsElseTheVisiblePortsBox) {
    std::array<ViewPort, kViewCount> views{};
    EXPECT_EQ(fixedResolution(480, 600, false, views), (GameSize{480, 600}));
    EXPECT_EQ(fixedResolution(480, 600, true, views), std::nullopt) << "no visible view: leave it be";
    views[2] = {true, 10, 20, 300, 400};
    views[5] = {true, 200, 0, 400, 100};
    views[6] = {false, 0, 0, 2000, 2000}; // hidden views do not count
    EXPECT_EQ(fixedResolution(480, 600, true, views), (GameSize{600, 420}));
}
