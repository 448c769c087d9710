// What every stage controller shares: the cloud slots (which want a cloud at creation, where new
// clouds start, when a slot asks for the next one) and the levels' help messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/floating_message.hpp"
#include "stages/ancient/o_ctr_RiverCity.hpp"
#include "stages/arena/o_ctr_arena.hpp"
#include "stages/desert/o_ctr_desert.hpp"
#include "stages/mountain/o_ctr_mountain.hpp"
#include "stages/scenery_fixture.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/text/texts.hpp"

using namespace game;
using stage_support::SceneryFixture;

namespace {

// Reads the cloud slots and help messages that different stage controllers provide, running the
// same checks on several levels. The cloud tests follow a slot through its cycle: `wanted` is set,
// a tick creates a cloud and clears the flag, and the flag returns once that cloud has drifted far
// enough left. Ticks come one frame after creation and then 30 frames apart, which the frame
// counts below rely on. The help tests write the play counts, scores or title flag before creating
// a controller, then count the floating messages after a few frames.
std::vector<int> wantedSlots(const StageController& s) {
    std::vector<int> out;
    for (int n = 1; n <= s.cloudSlotCount(); ++n)
        if (s.cloudSlot(n).wanted) out.push_back(n);
    return out;
}

// The flags are read before a frame runs after creation. The first tick would already have cleared
// them.
template <class T> std::vector<int> wantedAtCreation(SceneryFixture& f, std::uint64_t seed) {
    return wantedSlots(f.freshStage<T>(seed));
}

} // namespace

TEST(CloudSlots, TheSlotsWantedAtCreationAreEachLevelsOwn) {
    SceneryFixture f;
    f.startWithArt();
    EXPECT_EQ(wantedAtCreation<o_ctr_desert>(f, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(wantedAtCreation<o_ctr_RiverCity>(f, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(wantedAtCreation<o_ctr_mountain>(f, 1), (std::vector<int>{1, 2, 3}));
    // The Arena: both with 1/4, the first alone with 1/4, the second alone with 1/2, never none.
    int both = 0, firstOnly = 0, secondOnly = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        const std::vector<int> w = wantedAtCreation<o_ctr_arena>(f, seed);
        ASSERT_FALSE(w.empty());
        both += w.size() == 2;
        // Compares the whole list, so a run with both slots wanted adds only to `both`.
        firstOnly += w == std::vector<int>{1};
        secondOnly += w == std::vector<int>{2};
    }
    // A quarter of 400 runs is 100 and a half is 200. The margins absorb the chance of the draw.
    EXPECT_NEAR(both, 100, 30);
    EXPECT_NEAR(firstOnly, 100, 30);
    EXPECT_NEAR(secondOnly, 200, 35);
}

TEST(CloudSlots, TheFirstTickStartsOneCloudPerWantedSlotBeyondTheRightEdge) {
    // The arrays are indexed by slot number minus one. Entry distances count from the right edge
    // of the 480 wide room, so 150 to 200 means an x of 630 to 680. The desert has only two slots,
    // and its third entries are never read. A false in `mountainImages` forbids a mountain picture
    // in that slot, while a true merely permits one.
    struct Case {
        const char* level;
        int entryFrom[3], entryTo[3];
        bool mountainImages[3];
    };
    const Case cases[] = {
        {"desert", {150, 150, 0}, {200, 200, 0}, {false, false, false}},
        {"river", {150, 150, 150}, {200, 200, 200}, {false, false, false}},
        {"mountain", {100, 100, 100}, {120, 150, 150}, {true, false, true}},
    };
    SceneryFixture f;
    f.startWithArt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            const std::string level = c.level;
            // The cast gives the branches a common type. Without it the conditional would have to
            // join two different controller classes, neither of which converts to the other.
            const StageController& stage =
                level == "desert"  ? f.freshStage<o_ctr_desert>(seed)
                : level == "river" ? static_cast<StageController&>(f.freshStage<o_ctr_RiverCity>(seed))
                                   : f.freshStage<o_ctr_mountain>(seed);
            EXPECT_EQ(f.count<o_cloud>(), 0);
            f.frames(1); // the first tick, one frame after creation
            // In these three levels each slot is wanted at creation, so the first tick fills them
            // all.
            ASSERT_EQ(f.count<o_cloud>(), stage.cloudSlotCount());
            for (int n = 1; n <= stage.cloudSlotCount(); ++n) {
                const StageController::CloudSlot& slot = stage.cloudSlot(n);
                EXPECT_EQ(slot.wanted, 0);
                const o_cloud* cloud = f.game->find<o_cloud>(slot.cloud);
                ASSERT_NE(cloud, nullptr);
                // Undoes the one move to recover the starting point: a cloud started at 650 with a
                // speed of -0.3 now stands at 649.7, and 649.7 + 0.3 - 480 gives 170.
                const double offset = cloud->x - cloud->hspeed - 480; // it has moved once
                // The tiny tolerance takes up the rounding left by adding the speed and
                // subtracting it again.
                EXPECT_GE(offset, c.entryFrom[n - 1] - 1e-9);
                EXPECT_LE(offset, c.entryTo[n - 1] + 1e-9);
                EXPECT_GE(cloud->y, 65);
                EXPECT_LE(cloud->y, 200);
                EXPECT_GE(cloud->hspeed, -0.5);
                EXPECT_LT(cloud->hspeed, -0.1);
                const std::string image = cloud->sprite->name;
                if (!c.mountainImages[n - 1]) {
                    EXPECT_EQ(image.find("mountain"), std::string::npos) << image;
                }
            }
        }
    }
}

TEST(CloudSlots, ASlotAsksForItsNextCloudOnceItsCloudIsPastTheBandAndAnUnwantedSlotStaysEmpty) {
    SceneryFixture f;
    f.startWithArt();
    // An Arena with only its second slot wanted.
    o_ctr_arena* arena = nullptr;
    // Ends at the first seed that wants slot 2 alone. The loop must stop there, since another
    // `freshStage` would destroy the controller that `arena` points to.
    for (std::uint64_t seed = 1; !arena; ++seed) {
        o_ctr_arena& a = f.freshStage<o_ctr_arena>(seed);
        if (wantedSlots(a) == std::vector<int>{2}) arena = &a;
    }
    f.frames(1);
    o_cloud* first = f.game->find<o_cloud>(arena->cloudSlot(2).cloud);
    ASSERT_NE(first, nullptr);
    const engine::InstanceId firstId = first->id();
    f.frames(5);
    EXPECT_EQ(arena->cloudSlot(2).wanted, 0) << "still far right";
    first->x = 480 / 3.0 - 1; // left of every point of the band
    // A single frame is enough: the slot is marked at once and need not wait for the tick that
    // will fill it.
    f.frames(1);
    EXPECT_EQ(arena->cloudSlot(2).wanted, 1);
    f.frames(30); // the next tick
    EXPECT_NE(arena->cloudSlot(2).cloud, firstId);
    // The slot now holds the new cloud's id and has let go of the old one, which lives on by
    // itself. That makes two clouds for one slot.
    EXPECT_NE(f.game->find(firstId), nullptr) << "the old cloud drifts on";
    EXPECT_EQ(f.count<o_cloud>(), 2);
    for (int i = 0; i < 30 * 60; ++i) {
        f.frames(1);
        // An id of 0 means the slot has had no cloud. A minute of ticks must not change that,
        // because a slot is only marked again by a cloud of its own.
        ASSERT_EQ(arena->cloudSlot(1).cloud, 0) << "slot 1 was not wanted at creation";
    }
}

TEST(CloudSlots, AfterGameOverTheTicksGoOnButOnlyAMarkedSlotGetsACloud) {
    SceneryFixture f;
    f.startWithArt();
    o_ctr_desert& desert = f.freshStage<o_ctr_desert>(3);
    f.frames(1);
    // Game over is set before the clouds are moved, so no frame can mark the slots while the run
    // still counts as active.
    runVars(f.g()).isGameOver = 1;
    f.game->forEach<o_cloud>([](o_cloud& c) { c.x = 10; }); // far past the band
    // Covers two tick intervals. At 0.5 a frame at most, the clouds drift no further than from 10
    // to -20, and the count of 2 shows that none was added.
    f.frames(60);
    EXPECT_EQ(desert.cloudSlot(1).wanted, 0);
    EXPECT_EQ(desert.cloudSlot(2).wanted, 0);
    EXPECT_EQ(f.count<o_cloud>(), 2);
    EXPECT_GE(desert.alarm[StageController::kCloudTick], 0) << "the tick is still running";
}

TEST(CloudSlots, ACloudThatHasDriftedOutOnTheLeftIsGone) {
    SceneryFixture f;
    f.startWithArt();
    o_cloud& c = f.game->create<o_cloud>(100, 100);
    c.hspeed = -60;
    const engine::InstanceId id = c.id();
    // Six frames at -60 take the cloud from 100 to -260.
    f.frames(6);
    EXPECT_EQ(f.game->find(id), nullptr);
}

namespace {
// One starting state and whether the help is expected to appear for it.
struct HelpCase {
    int numPlays, highScore, obstPassed;
    bool shown;
};
// The rows sit on both sides of each limit: a high score of 4 still gets help and 5 does not, a
// second play gets none, and one obstacle already passed is enough to suppress it.
const HelpCase kFirstRunHelp[] = {
    {1, 0, 0, true},  {1, 4, 0, true},  {2, 0, 0, false},
    {1, 5, 0, false}, {1, 0, 1, false}, {5, 100, 0, false},
};

// Null when there is no message, so callers assert the count before following the pointer.
const engine::FloatingMessage* helpMessage(SceneryFixture& f) {
    return f.game->first<engine::FloatingMessage>();
}
} // namespace

TEST(StageHelp, DesertAndArenaHelpTheFirstRunOfALowScorerOnce) {
    for (int level = 1; level <= 2; ++level) {
        for (const HelpCase& c : kFirstRunHelp) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " plays " << c.numPlays
                                              << " high score " << c.highScore << " passed " << c.obstPassed);
            // A new game for each case keeps an earlier case's message out of the count.
            SceneryFixture f;
            f.startWithArt();
            startUpVars(f.g()).numPlays = c.numPlays;
            startUpVars(f.g()).highScore = c.highScore;
            runVars(f.g()).obstPassed = c.obstPassed;
            if (level == 1)
                f.game->create<o_ctr_desert>(10, 10);
            else
                f.game->create<o_ctr_arena>(10, 10);
            f.frames(3);
            ASSERT_EQ(f.count<engine::FloatingMessage>(), c.shown ? 1 : 0);
            if (!c.shown) continue;
            const engine::FloatingMessage& m = *helpMessage(f);
            EXPECT_EQ(m.text, std::string(sGetText(0, 19)));
            EXPECT_EQ(m.options.color, engine::colors::white);
            EXPECT_TRUE(m.options.outline);
            EXPECT_DOUBLE_EQ(m.options.outlineThickness, 2);
            EXPECT_DOUBLE_EQ(m.options.speed, 0.5);
            EXPECT_DOUBLE_EQ(m.options.gravity, 0.05);
            EXPECT_EQ(m.options.font, f.game->fonts().drawn(kFontHelp));
        }
    }
}

TEST(StageHelp, MountainHelpComesOncePerTitleOpeningWhateverThePlaysOrScore) {
    for (int seen : {0, 1}) {
        SceneryFixture f;
        f.startWithArt();
        // Seven plays and a score of 300 would rule the help out in the Desert and Arena, so its
        // appearance here shows that only the title flag decides.
        startUpVars(f.g()).numPlays = 7;
        startUpVars(f.g()).highScore = 300;
        titleVars(f.g()).mountainHelpShown = seen;
        f.game->create<o_ctr_mountain>(10, 10);
        f.frames(3);
        ASSERT_EQ(f.count<engine::FloatingMessage>(), seen ? 0 : 1);
        EXPECT_EQ(titleVars(f.g()).mountainHelpShown, 1);
        if (seen) continue;
        const engine::FloatingMessage& m = *helpMessage(f);
        EXPECT_EQ(m.text, std::string(sGetText(0, 20)));
        EXPECT_EQ(m.options.color, (engine::Color{255, 160, 64}));
        EXPECT_DOUBLE_EQ(m.options.speed, 0.1);
        EXPECT_DOUBLE_EQ(m.options.gravity, 0.03);
        // A second Mountain Village run before the title opens again: no help.
        f.clearStage();
        f.game->create<o_ctr_mountain>(10, 10);
        f.frames(3);
        // `clearStage` removes controllers, scenery and clouds but not messages. The one counted
        // is still the first run's, and a repeated help would make it two.
        EXPECT_EQ(f.count<engine::FloatingMessage>(), 1);
    }
}

TEST(StageHelp, AncientCityHasNone) {
    SceneryFixture f;
    f.startWithArt();
    // A first play is what brings help in the Desert and the Arena. Here it must bring none.
    startUpVars(f.g()).numPlays = 1;
    f.game->create<o_ctr_RiverCity>(10, 10);
    f.frames(3);
    EXPECT_EQ(f.count<engine::FloatingMessage>(), 0);
}
