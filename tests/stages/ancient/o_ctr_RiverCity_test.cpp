// Ancient City's dressing: the boats and the people on the banks with their odds, the bursts of
// jumping fish and the one dolphin of a run, and the man who stops to wait for a bite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "run/extra/o_ctr_extraStage.hpp"
#include "stages/ancient/o_berryBush.hpp"
#include "stages/ancient/o_ctr_RiverCity.hpp"
#include "stages/ancient/o_dolphin.hpp"
#include "stages/ancient/o_man01.hpp"
#include "stages/ancient/o_motherKid.hpp"
#include "stages/ancient/o_ship01.hpp"
#include "stages/ancient/o_ship02.hpp"
#include "stages/scenery/o_fishJumping.hpp"
#include "stages/scenery_fixture.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using stage_support::SceneryFixture;

// The three boat counts share out the 1000 runs: 240 + 360 + 400. The first ship comes in 600 of
// them and brings the second along in 360, six times in ten; in the 400 without the first, the
// second is there each time.
TEST(AncientCityStage, AlwaysHasABoatWithTheShipsOddsAndThePeopleNowAndThen) {
    SceneryFixture f;
    f.startWithArt();
    constexpr int kRuns = 1000;
    int firstOnly = 0, both = 0, secondOnly = 0, mother = 0, bush = 0, man = 0;
    for (int seed = 1; seed <= kRuns; ++seed) {
        // The run's number is its seed, so the counts are the same on each execution and the
        // margins do not fail by chance.
        f.freshStage<o_ctr_RiverCity>(static_cast<std::uint64_t>(seed));
        const bool ship = f.count<o_ship01>() == 1, barge = f.count<o_ship02>() == 1;
        ASSERT_TRUE(ship || barge);
        // Each condition adds 0 or 1. As the assert has ruled out a stage without a boat, exactly
        // one of the three counters rises in a run.
        firstOnly += ship && !barge;
        both += ship && barge;
        secondOnly += !ship && barge;
        mother += f.count<o_motherKid>();
        bush += f.count<o_berryBush>();
        man += f.count<o_man01>();
    }
    EXPECT_NEAR(firstOnly, 240, 45);
    EXPECT_NEAR(both, 360, 50);
    EXPECT_NEAR(secondOnly, 400, 50);
    EXPECT_NEAR(mother, 600, 50);
    EXPECT_NEAR(bush, 700, 50);
    EXPECT_NEAR(man, 550, 50);
}

TEST(AncientCityStage, FishBurstsWaitForTheLastFishAndTheClosingWaveAndEndAtGameOver) {
    SceneryFixture f;
    f.startWithArt();
    // This object holds the closing wave's flag, which the test sets by hand further down.
    o_ctr_extraStage& extra = f.game->create<o_ctr_extraStage>(10, 10);
    o_ctr_RiverCity& stage = f.freshStage<o_ctr_RiverCity>(5);
    EXPECT_EQ(stage.alarm[o_ctr_RiverCity::kFishBurst], 100);
    int bursts = 0, biggest = 0, smallest = 99;
    // smallest starts above any burst the stage may make, so the first count replaces it.
    for (int burst = 0; burst < 40; ++burst) {
        // The wait is read from the alarm each time, because it is drawn anew after each firing.
        const int wait = stage.alarm[o_ctr_RiverCity::kFishBurst];
        ASSERT_GT(wait, 0);
        f.frames(wait);
        const int fish = f.count<o_fishJumping>();
        f.game->forEach<o_fishJumping>([](o_fishJumping& fj) {
            EXPECT_TRUE(fj.x >= 110 && fj.x <= 130 && fj.y >= 526 && fj.y <= 550) << fj.x << "," << fj.y;
        });
        biggest = std::max(biggest, fish);
        smallest = std::min(smallest, fish);
        ++bursts;
        const int next = stage.alarm[o_ctr_RiverCity::kFishBurst];
        EXPECT_GE(next, 200 - 1);
        EXPECT_LE(next, 400);
        // A firing may make no fish, and then nothing holds the next burst back.
        if (fish > 0) {
            // A fish still in the air at the next firing holds that burst back.
            f.game->forEach<o_fishJumping>([](o_fishJumping& fj) { fj.animSpeed = 0; });
            // With their animation stopped the fish cannot finish the jump and go, so they are
            // still there when the alarm fires. An unchanged count means that this firing added
            // none.
            f.frames(next);
            EXPECT_EQ(f.count<o_fishJumping>(), fish) << "no new burst while one is in the air";
            // The stopped fish would never leave by themselves and would hold back each later
            // burst.
            f.game->destroyAll<o_fishJumping>();
        }
    }
    EXPECT_EQ(biggest <= 5 && smallest == 0, true) << smallest << ".." << biggest;
    EXPECT_GE(biggest, 3);

    extra.inExtraLevel = 1;
    for (int i = 0; i < 5; ++i)
        f.frames(stage.alarm[o_ctr_RiverCity::kFishBurst]);
    EXPECT_EQ(f.count<o_fishJumping>(), 0) << "the closing wave pauses the bursts";
    // The alarm is still armed: the closing wave skips bursts but keeps the timer going, whereas
    // game over, checked next, leaves it at -1.
    EXPECT_GT(stage.alarm[o_ctr_RiverCity::kFishBurst], 0);

    // Cleared first, so that what follows is due to game over alone.
    extra.inExtraLevel = 0;
    runVars(f.g()).isGameOver = 1;
    f.frames(stage.alarm[o_ctr_RiverCity::kFishBurst]);
    EXPECT_EQ(stage.alarm[o_ctr_RiverCity::kFishBurst], -1) << "stopped for good";
}

// Sixty seeds are enough for all three times to turn up, and the set must hold those and no
// others. The wait is read before it runs out, as the alarm is back at -1 once the dolphin has
// come.
TEST(AncientCityStage, TheDolphinComesOnceAtOneHundredTwoHundredOrThreeHundredFrames) {
    SceneryFixture f;
    f.startWithArt();
    std::set<int> times;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        o_ctr_RiverCity& stage = f.freshStage<o_ctr_RiverCity>(seed);
        const int at = stage.alarm[o_ctr_RiverCity::kDolphin];
        times.insert(at);
        f.frames(at);
        ASSERT_EQ(f.count<o_dolphin>(), 1);
        const o_dolphin& d = f.first<o_dolphin>();
        EXPECT_EQ(d.x, 290);
        EXPECT_EQ(d.y, 550);
        EXPECT_EQ(stage.alarm[o_ctr_RiverCity::kDolphin], -1) << "not armed again";
    }
    EXPECT_EQ(times, (std::set<int>{100, 200, 300}));
}

TEST(AncientCityScenery, TheDolphinLeapsOnceOrTwiceAndIsGone) {
    SceneryFixture f;
    f.startWithArt();
    std::set<int> leaps;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        f.clearStage();
        f.game->seed(seed);
        o_dolphin& d = f.game->create<o_dolphin>(290, 550);
        const int plays = d.plays;
        leaps.insert(plays);
        const int frames = d.frameCount();
        // Frames of one leap, rounded up to whole game frames. The small subtraction takes off
        // floating-point error, as a quotient of 100.00000000000001 would otherwise become 101.
        const int leap = static_cast<int>(std::ceil(frames / o_dolphin::kAnimSpeed - 1e-9));
        // The dolphin destroys itself during the test, so it is looked up by id and its reference
        // is not used after that.
        const engine::InstanceId id = d.id();
        // The end is bracketed: for two leaps of 100 frames the dolphin must still be there after
        // 198 and gone by 201.
        f.frames(plays * leap - 2);
        EXPECT_NE(f.game->find(id), nullptr);
        f.frames(3);
        EXPECT_EQ(f.game->find(id), nullptr);
    }
    EXPECT_EQ(leaps, (std::set<int>{1, 2}));
}

TEST(AncientCityScenery, TheManStopsMidPlayOnlyAsTheFisherman) {
    SceneryFixture f;
    f.startWithArt();
    int pausesAsFisher = 0, playsAsCarrier = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        f.clearStage();
        f.game->seed(seed);
        o_man01& man = f.game->create<o_man01>(329, 495);
        EXPECT_GE(man.pauseFrame, 30);
        EXPECT_LE(man.pauseFrame, 33);
        ASSERT_EQ(man.frameCount(), 72) << "long enough for the pauses at 30 to 65";
        for (int i = 0; i < 30 * 120; ++i) {
            // The role and the stillness are read before the frame is run. A stop is then counted
            // once, on the frame it begins, and under the role in which it began.
            const bool carrier = man.sprite->name == "spr_man02";
            const bool stillBefore = man.animSpeed == 0;
            f.frames(1);
            // Both kinds of stop set animSpeed to 0; the armed alarm tells them apart, kPauseEnd
            // for a stop midway and kRestEnd for the rest between plays.
            if (!stillBefore && man.animSpeed == 0 && man.alarm[PausingPlayer::kPauseEnd] >= 0) {
                EXPECT_FALSE(carrier) << "the water carrier does not stop midway";
                EXPECT_GE(man.frame, man.pauseFrame);
                // The stop comes on the first step that reaches pauseFrame, so the frame lies less
                // than one image past it.
                EXPECT_LT(man.frame, man.pauseFrame + 1);
                EXPECT_GE(man.alarm[PausingPlayer::kPauseEnd], 3 * 30 - 1);
                ++pausesAsFisher;
            }
            if (!stillBefore && man.animSpeed == 0 && man.alarm[PausingPlayer::kRestEnd] >= 0) {
                EXPECT_GE(man.alarm[PausingPlayer::kRestEnd], 10 * 30 - 1);
                playsAsCarrier += carrier;
            }
        }
    }
    // Without these two counts the test would pass even if the man had never stopped in either
    // role.
    EXPECT_GT(pausesAsFisher, 5);
    EXPECT_GT(playsAsCarrier, 0);
}

TEST(AncientCityScenery, MotherAndChildVanishAtTheEndOfTheirWalkAndComeBackToTheirPlace) {
    SceneryFixture f;
    f.startWithArt();
    o_motherKid& mk = f.game->create<o_motherKid>(330, 374);
    int guard = 0;
    // The guard ends the wait after 2000 frames, so a walk that never finishes fails the assert
    // below instead of hanging the test.
    while (mk.visible && ++guard < 2000)
        f.frames(1);
    ASSERT_FALSE(mk.visible);
    const int away = mk.alarm[o_motherKid::kBack];
    // The time away lies between 5 * 30 and 20 * 30 frames, 150 to 600; the one frame less allows
    // for an alarm that has already counted down once.
    EXPECT_GE(away, 5 * 30 - 1);
    EXPECT_LE(away, 20 * 30);
    mk.x = 0; // wherever it was, it comes back to its place
    f.frames(away);
    EXPECT_TRUE(mk.visible);
    EXPECT_EQ(mk.x, 330);
    // Close to 0, so the walk starts again from its beginning and not from where it vanished.
    EXPECT_LT(mk.frame, 0.31);
    EXPECT_GE(mk.animSpeed, 0.1);
}
