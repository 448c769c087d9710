// Mountain Village's dressing: an eagle or a bunny (or both), the goat now and then, the meadow's
// animals, the rainbow waiting unseen, and the lake's fish that leaps on through the closing wave.
#include <gtest/gtest.h>

#include <set>

#include "run/extra/o_ctr_extraStage.hpp"
#include "stages/mountain/meadow.hpp"
#include "stages/mountain/o_bunny.hpp"
#include "stages/mountain/o_ctr_mountain.hpp"
#include "stages/mountain/o_eagle.hpp"
#include "stages/mountain/o_mountain_goat.hpp"
#include "stages/mountain/o_rainbow.hpp"
#include "stages/scenery/o_fishJumping.hpp"
#include "stages/scenery_fixture.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using stage_support::SceneryFixture;

// Checks the mountain stage's random dressing over many seeds, then the behaviour of its animals
// one at a time. The stage tests go through `freshStage`, which clears the previous stage before
// seeding and creating the next. The animal tests create the actor directly and step frames,
// comparing its state before and after each step to catch the moment it turns, pauses or rests.
// Bounds on the number of frames keep an actor that never reaches the awaited state from hanging a
// test.
TEST(MountainStage, AlwaysHasAnEagleOrABunnyWithTheirOddsAndItsMeadowAnimals) {
    SceneryFixture f;
    f.startWithArt();
    constexpr int kRuns = 1000;
    int both = 0, eagleOnly = 0, bunnyOnly = 0, goats = 0;
    std::set<std::string> horses;
    for (int seed = 1; seed <= kRuns; ++seed) {
        f.freshStage<o_ctr_mountain>(static_cast<std::uint64_t>(seed));
        const bool eagle = f.count<o_eagle>() == 1, bunny = f.count<o_bunny>() == 1;
        ASSERT_TRUE(eagle || bunny);
        both += eagle && bunny;
        eagleOnly += eagle && !bunny;
        bunnyOnly += bunny && !eagle;
        goats += f.count<o_mountain_goat>();
        ASSERT_EQ(f.count<o_tree>(), 1);
        ASSERT_EQ(f.count<o_cow>(), 1);
        const o_cow& cow = f.first<o_cow>();
        EXPECT_TRUE(cow.x >= 238 && cow.x <= 245 && cow.y >= 532 && cow.y <= 540) << cow.x << "," << cow.y;
        ASSERT_EQ(f.count<o_horse>(), 1);
        horses.insert(f.first<o_horse>().sprite->name);
        const o_rainbow& rainbow = f.first<o_rainbow>();
        EXPECT_FALSE(rainbow.visible) << "until the weather calls it";
        EXPECT_DOUBLE_EQ(rainbow.alpha, 0.2);
    }
    // The three tallies exclude each other, and the assertion in the loop rules out a run with
    // neither animal, so they add up to 1000: 350 + 350 + 300.
    EXPECT_NEAR(both, 350, 50);
    EXPECT_NEAR(eagleOnly, 350, 50);
    EXPECT_NEAR(bunnyOnly, 300, 50);
    EXPECT_NEAR(goats, 600, 50);
    // Comparing the whole set demands that both pictures turn up and that no third one does.
    EXPECT_EQ(horses, (std::set<std::string>{"spr_horse01", "spr_horse02"}));
}

TEST(MountainStage, TheLakesFishLeapsOneAtATimeThroughTheClosingWaveUntilGameOver) {
    SceneryFixture f;
    f.startWithArt();
    o_ctr_extraStage& extra = f.game->create<o_ctr_extraStage>(10, 10);
    extra.inExtraLevel = 1;
    std::set<int> firsts;
    // The alarm is read before a frame runs, so it still holds the exact first delay, 100 or 200.
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        firsts.insert(f.freshStage<o_ctr_mountain>(seed).alarm[o_ctr_mountain::kFish]);
    EXPECT_EQ(firsts, (std::set<int>{100, 200}));

    o_ctr_mountain& stage = f.freshStage<o_ctr_mountain>(2);
    int leaps = 0;
    for (int i = 0; i < 8; ++i) {
        // Runs just as many frames as the alarm has left, so it goes off in the last of them and
        // the new fish can be examined at once.
        f.frames(stage.alarm[o_ctr_mountain::kFish]);
        ASSERT_EQ(f.count<o_fishJumping>(), 1);
        const o_fishJumping& fish = f.first<o_fishJumping>();
        EXPECT_TRUE(fish.x >= 205 && fish.x <= 240 && fish.y >= 425 && fish.y <= 435)
            << fish.x << "," << fish.y;
        const int next = stage.alarm[o_ctr_mountain::kFish];
        // The alarm was set again within the frames just run and may already have counted one
        // down, so 299 is accepted for a delay of 300.
        EXPECT_GE(next, 300 - 1);
        EXPECT_LE(next, 600);
        ++leaps;
        if (i == 0) {
            // A fish whose animation stands still does not finish its leap. It is therefore still
            // there when the next alarm goes off, and the count must stay at 1. Removing it
            // afterwards clears the way for the next pass.
            f.game->forEach<o_fishJumping>([](o_fishJumping& fj) { fj.animSpeed = 0; });
            f.frames(next);
            EXPECT_EQ(f.count<o_fishJumping>(), 1) << "none while one is in the air";
            f.game->destroyAll<o_fishJumping>();
        }
    }
    EXPECT_EQ(leaps, 8);
    runVars(f.g()).isGameOver = 1;
    // The pending alarm still goes off once after game over, but it is not set again and stays at
    // -1.
    f.frames(stage.alarm[o_ctr_mountain::kFish]);
    EXPECT_EQ(stage.alarm[o_ctr_mountain::kFish], -1);
}

TEST(MountainScenery, TheBunnyKeepsToItsStripTurnsAtBothEndsAndBeginsStandingOrScratching) {
    SceneryFixture f;
    f.startWithArt();
    std::set<int> firstActions;
    bool turnedLeft = false, turnedRight = false;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        f.clearStage();
        f.game->seed(seed);
        o_bunny& b = f.game->create<o_bunny>(265, 464);
        EXPECT_EQ(b.maxX, 415);
        firstActions.insert(b.currAction);
        double facing = b.xscale;
        bool firstActionOver = false;
        for (int i = 0; i < 30 * 60; ++i) {
            // Position, action and set-up state are taken before the step, because the frame may
            // switch to another action. A move has to be judged by the action that was in force
            // when it began.
            const double before = b.x;
            const int action = b.currAction;
            const bool settingUp = b.animate == 0;
            f.frames(1);
            ASSERT_GE(b.x, 265);
            ASSERT_LE(b.x, 415);
            if (b.x != before) {
                EXPECT_TRUE(action == o_bunny::kRun || action == o_bunny::kJump) << action;
                EXPECT_FALSE(settingUp) << "the set-up step does not move";
                EXPECT_TRUE(firstActionOver) << "the first action stands still";
            }
            // `animate` is 0 at the start too, while the first action is being set up. Skipping
            // pass 0 means that only the set-up of a later action marks the first one as over.
            if (b.animate == 0 && i > 0) firstActionOver = true;
            if (b.xscale != facing) {
                // A negative `xscale` faces left, a turn allowed only at the right end. The exact
                // comparison means the bunny stands right on 415 or 265 when it turns, not a
                // little short of it.
                if (b.xscale < 0) {
                    EXPECT_EQ(b.x, 415);
                    turnedLeft = true;
                } else {
                    EXPECT_EQ(b.x, 265);
                    turnedRight = true;
                }
                facing = b.xscale;
            }
        }
    }
    EXPECT_EQ(firstActions, (std::set<int>{o_bunny::kStand, o_bunny::kScratch}));
    EXPECT_TRUE(turnedLeft && turnedRight);
}

TEST(MountainScenery, TheEagleCirclesTwoToFiveTimesAndIsGone) {
    SceneryFixture f;
    f.startWithArt();
    std::set<int> rounds;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        f.clearStage();
        f.game->seed(seed);
        o_eagle& e = f.game->create<o_eagle>(205, 245);
        // `plays` is read at creation, when it holds the full number of rounds drawn for this
        // eagle.
        rounds.insert(e.plays);
        const engine::InstanceId id = e.id();
        int frames = 0;
        // The limit of 10000 frames ends the loop for an eagle that never leaves, and the check
        // after it then fails.
        while (f.game->find(id) && ++frames < 10000)
            f.frames(1);
        EXPECT_EQ(f.game->find(id), nullptr);
    }
    EXPECT_EQ(rounds, (std::set<int>{2, 3, 4, 5}));
}

TEST(MountainScenery, TheGoatPausesOnAFrameFrom55To65InEveryPlay) {
    SceneryFixture f;
    f.startWithArt();
    o_mountain_goat& goat = f.game->create<o_mountain_goat>(370, 300);
    // Images count from 0, so a pause on frame 65 needs at least 66 of them.
    ASSERT_GE(goat.frameCount(), 66);
    int pauses = 0;
    for (int i = 0; i < 30 * 300; ++i) {
        const bool moving = goat.animSpeed > 0;
        f.frames(1);
        // Catches the one frame in which the goat stops. The pending `kPauseEnd` alarm tells a
        // pause within the play from any other stop.
        if (moving && goat.animSpeed == 0 && goat.alarm[PausingPlayer::kPauseEnd] >= 0) {
            EXPECT_GE(goat.pauseFrame, 55);
            EXPECT_LE(goat.pauseFrame, 65);
            // The animation moves by fractions of an image, so it may stop slightly past the
            // chosen frame.
            EXPECT_GE(goat.frame, goat.pauseFrame);
            ++pauses;
        }
    }
    EXPECT_GE(pauses, 3);
}

TEST(MountainScenery, TheCowRestsOnItsFirstFrameBetweenPlays) {
    SceneryFixture f;
    f.startWithArt();
    o_cow& cow = f.game->create<o_cow>(240, 536);
    int plays = 0;
    for (int i = 0; i < 3000; ++i) {
        const bool playing = cow.animSpeed > 0;
        f.frames(1);
        if (playing && cow.animSpeed == 0) {
            ++plays;
            EXPECT_EQ(cow.frame, 0);
            // The rest alarm may have counted one frame already, hence 49 for a rest of 50.
            EXPECT_GE(cow.alarm[GrazingAnimal::kRestEnd], 50 - 1);
            EXPECT_LE(cow.alarm[GrazingAnimal::kRestEnd], 300);
        }
    }
    EXPECT_GE(plays, 5);
}
