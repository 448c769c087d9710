// Desert Town's dressing: the tree or the balloons, the blossoms, the children, and exactly one
// camel that walks up the dune and is gone over its crest.
#include <gtest/gtest.h>

#include "stages/desert/o_L_camel.hpp"
#include "stages/desert/o_R_camel.hpp"
#include "stages/desert/o_ctr_desert.hpp"
#include "stages/desert/o_flower.hpp"
#include "stages/desert/o_hotair.hpp"
#include "stages/desert/o_hotair2.hpp"
#include "stages/desert/o_kidsPlaying.hpp"
#include "stages/desert/still_pictures.hpp"
#include "stages/scenery_fixture.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using stage_support::SceneryFixture;

// Builds the desert stage under many seeds, checking what it places and how its camel moves
// afterwards. The first test reads the dressing straight after creation, before another frame
// runs. The next two step frames and follow the camel until `camelInst` drops to 0, or until game
// over has left it alone for a while. The last test needs no stage and creates its balloons and
// camel directly. Shares such as one tree in two runs only show over many seeds, so they are
// compared with a margin after the loop.
TEST(DesertStage, HasTheTreeOrTheThreeBalloonsNeverBothAndOneCamelEachRun) {
    SceneryFixture f;
    f.startWithArt();
    constexpr int kRuns = 400;
    int trees = 0, blossoming = 0, kids = 0, leftCamels = 0;
    for (int seed = 1; seed <= kRuns; ++seed) {
        SCOPED_TRACE(seed);
        const o_ctr_desert& stage = f.freshStage<o_ctr_desert>(static_cast<std::uint64_t>(seed));
        const bool tree = f.count<o_desert_tree>() == 1;
        const int balloons = f.count<o_hotair>() + f.count<o_hotair2>() + f.count<o_hotair3>();
        ASSERT_EQ(tree ? 0 : 3, balloons);
        // Two trees would make `tree` false, so this check is what holds the count to exactly 0 or
        // 1.
        ASSERT_EQ(f.count<o_desert_tree>(), tree ? 1 : 0);
        const int flowers = f.count<o_flower>();
        ASSERT_TRUE(flowers == 0 || (tree && flowers == 7)) << flowers;
        if (flowers) {
            const double treeDepth = f.first<o_desert_tree>().depth;
            f.game->forEach<o_flower>([&](o_flower& fl) { EXPECT_EQ(fl.depth, treeDepth - 1); });
        }
        if (!tree) {
            const o_hotair& a = f.first<o_hotair>();
            EXPECT_GE(a.x, 340);
            EXPECT_LE(a.x, 355);
            EXPECT_GE(a.y, 140);
            EXPECT_LE(a.y, 155);
            EXPECT_DOUBLE_EQ(a.animSpeed, 0.01);
            EXPECT_DOUBLE_EQ(f.first<o_hotair2>().animSpeed, 0.005);
            EXPECT_DOUBLE_EQ(f.first<o_hotair3>().animSpeed, 0.005);
        }

        ASSERT_EQ(f.count<DesertCamel>(), 1);
        const DesertCamel& camel = f.first<DesertCamel>();
        EXPECT_EQ(stage.camelInst, camel.id());
        const bool left = camel.is<o_L_camel>();
        EXPECT_DOUBLE_EQ(camel.hspeed, left ? 0.3 : -0.7);
        EXPECT_DOUBLE_EQ(camel.vspeed, -0.6);
        EXPECT_DOUBLE_EQ(camel.animSpeed, 0.1);
        EXPECT_EQ(camel.x, left ? 85 : 380);

        trees += tree;
        blossoming += flowers > 0;
        kids += f.count<o_kidsPlaying>();
        leftCamels += left;
    }
    EXPECT_NEAR(trees, kRuns / 2, 40);
    // Blossoms need a tree, so the share is taken of the trees actually counted: 200 trees give
    // 140 expected, and 110 to 170 pass.
    EXPECT_NEAR(blossoming, trees * 0.7, 30);
    EXPECT_NEAR(kids, kRuns / 2, 40);
    EXPECT_NEAR(leftCamels, kRuns / 2, 40);
}

TEST(DesertStage, TheRightCamelTurnsBelow410AndEitherCamelIsGoneBelow400) {
    SceneryFixture f;
    f.startWithArt();
    bool sawLeft = false, sawRight = false;
    for (int seed = 1; !(sawLeft && sawRight) && seed < 50; ++seed) {
        o_ctr_desert& stage = f.freshStage<o_ctr_desert>(static_cast<std::uint64_t>(seed));
        const bool right = f.game->exists<o_R_camel>();
        (right ? sawRight : sawLeft) = true;
        // Starts so large that a stage which never had a camel fails the crest check after the
        // loop.
        double lastY = 1e9;
        bool turned = false;
        for (int frame = 0; frame < 400 && stage.camelInst; ++frame) {
            const DesertCamel& camel = f.first<DesertCamel>();
            if (right) {
                if (camel.y < o_ctr_desert::kCamelTurnY) turned = turned || camel.hspeed > 0;
                if (camel.y >= o_ctr_desert::kCamelTurnY + 1) {
                    EXPECT_LT(camel.hspeed, 0) << camel.y;
                }
            }
            lastY = camel.y;
            f.frames(1);
        }
        EXPECT_EQ(stage.camelInst, 0);
        EXPECT_FALSE(f.game->exists<DesertCamel>());
        // `lastY` was read before the frame that removed the camel. Climbing 0.6 a frame, a camel
        // removed just under 400 was last seen below 400.6, hence the margin of 1.
        EXPECT_LT(lastY, o_ctr_desert::kCamelRemoveY + 1) << "it went over the crest, not out of its play";
        if (right) {
            EXPECT_TRUE(turned);
        }
    }
    EXPECT_TRUE(sawLeft && sawRight);
}

TEST(DesertStage, AfterGameOverTheCamelIsLeftAlone) {
    SceneryFixture f;
    f.startWithArt();
    for (int seed = 1; seed < 40; ++seed) {
        f.freshStage<o_ctr_desert>(static_cast<std::uint64_t>(seed));
        // Stops at the first seed that gives the right camel and leaves that stage standing for
        // the rest of the test.
        if (f.game->exists<o_R_camel>()) break;
    }
    runVars(f.g()).isGameOver = 1;
    f.frames(320);
    ASSERT_TRUE(f.game->exists<o_R_camel>()) << "no one takes it away over the crest";
    EXPECT_LT(f.first<o_R_camel>().hspeed, 0) << "and it never turns";
}

TEST(DesertScenery, TheSailingBalloonGoesAtTheEndOfItsPlayAndTheLeftCamelOnLeavingTheRoom) {
    SceneryFixture f;
    f.startWithArt();
    o_hotair& balloon = f.game->create<o_hotair>(345, 150);
    balloon.animSpeed = 0.5;
    // Dividing by 0.5 doubles the image count, so the cast drops nothing: 12 images, say, take 24
    // frames.
    const int play = static_cast<int>(balloon.frameCount() / 0.5);
    const engine::InstanceId balloonId = balloon.id();
    f.frames(play - 1);
    EXPECT_NE(f.game->find(balloonId), nullptr);
    f.frames(1);
    EXPECT_EQ(f.game->find(balloonId), nullptr);

    o_L_camel& camel = f.game->create<o_L_camel>(470, 500);
    // With the animation stopped, the end of a play cannot be what removes the camel. Moving 10 a
    // frame from 470, it stands at 570 after ten frames, well outside the 480 wide room.
    camel.animSpeed = 0;
    camel.hspeed = 10;
    const engine::InstanceId camelId = camel.id();
    f.frames(10);
    EXPECT_EQ(f.game->find(camelId), nullptr);
    const engine::InstanceId stays = f.game->create<o_hotair2>(245, 160).id();
    f.frames(300);
    EXPECT_NE(f.game->find(stays), nullptr) << "the far balloons bob on and on";
}
