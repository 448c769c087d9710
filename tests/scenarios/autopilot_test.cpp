// The autopilot plays every level from the title's start button: across 20 seeds it passes each
// level's obstacle count without ever touching a column piece, through the rain and snow of the
// weather levels too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autopilot.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

struct Outcome {
    int passed = 0;
    int goal = 0;
    int touches = 0; // frames in which a column piece touched the balloon in a way that counts
    bool crashed = false;
    long frames = 0;
    long heavyFrames = 0; // frames flown in rain or snow (the balloon heavier)
};

// Plays one run of the level with the autopilot, from the title, until the goal is passed, the
// run ends or time runs out.
Outcome play(int level, std::uint64_t seed) {
    RunFixture f;
    Game& game = f.bootWithArt(seed);
    saveSelLevel(game, level);
    auto pilot = app::makeAutopilot();
    Outcome out;
    for (long frame = 0; frame < 9000; ++frame) {
        engine::FrameInput in;
        pilot(game, in);
        game.runFrame(in);
        out.frames = frame;
        if (!game.room() || game.room()->name != "rm_game") {
            if (out.goal) break; // the run is over: back at the title
            continue;
        }
        RunVars& g = runVars(game.state());
        if (g.currLevel) out.goal = g.currLevel->obstForLevel;
        if (const o_balloon* b = f.balloon(); b && !g.isGameOver) {
            const engine::Rect bb = b->bbox();
            game.forEach<o_column01>([&](o_column01& p) {
                if (p.visible && p.x + 10 >= b->x && p.bbox().overlaps(bb)) ++out.touches;
            });
        }
        if (const o_ctr_weather* w = game.first<o_ctr_weather>(); w && (w->rainOn || w->snowOn))
            ++out.heavyFrames;
        out.passed = g.obstPassed;
        if (g.isGameOver) {
            out.crashed = true;
            break;
        }
        if (out.goal && out.passed >= out.goal) break;
    }
    return out;
}

} // namespace

class AutopilotOnEveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotOnEveryLevel, PassesTheGoalAcrossTwentySeedsWithoutTouchingAColumn) {
    const int level = GetParam();
    long heavy = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome o = play(level, seed);
        heavy += o.heavyFrames;
        ASSERT_GT(o.goal, 0) << "the autopilot started the run from the title";
        EXPECT_EQ(o.touches, 0);
        EXPECT_FALSE(o.crashed) << "after " << o.passed << " columns, frame " << o.frames;
        EXPECT_GE(o.passed, o.goal);
    }
    // Ancient City and Mountain Village are flown through their rain and snow too.
    const bool weather = level == 3 || level == 4;
    EXPECT_EQ(heavy > 0, weather) << heavy << " frames in rain or snow";
}

namespace {
std::string levelName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"",          "DesertTown", "Arena", "AncientCity", "MountainVillage",
                                        "OuterSpace"};
    return names[info.param];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotOnEveryLevel, ::testing::Values(1, 2, 3, 4, 5), levelName);

namespace {
// The frames in which the autopilot pressed or let go of the hold key, from the title on.
std::vector<long> holdChanges(int level, app::Weighing weighing) {
    RunFixture f;
    Game& game = f.bootWithArt(7);
    saveSelLevel(game, level);
    auto pilot = app::makeAutopilot(weighing);
    std::vector<long> changes;
    for (long frame = 0; frame < 2500; ++frame) {
        engine::FrameInput in;
        pilot(game, in);
        for (const engine::InputEvent& e : in.events)
            if (e.type == engine::InputEvent::Type::KeyDown || e.type == engine::InputEvent::Type::KeyUp)
                changes.push_back(e.type == engine::InputEvent::Type::KeyDown ? frame : -frame);
        game.runFrame(in);
    }
    return changes;
}
} // namespace

// The weighing of the plans is built twice, for processors with the wider vectors and for those
// without: both choose alike in every frame (where the processor has no wider vectors, both are
// the plain build). Mountain Village weighs the rings too.
TEST(AutopilotWeighing, WidestAndPlainBuildsHoldAndLetGoInTheSameFrames) {
    for (int level : {4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<long> widest = holdChanges(level, app::Weighing::Widest);
        const std::vector<long> plain = holdChanges(level, app::Weighing::Plain);
        EXPECT_GT(widest.size(), 40u) << "the autopilot flew the run";
        const auto differ = std::mismatch(widest.begin(), widest.end(), plain.begin(), plain.end());
        EXPECT_TRUE(differ.first == widest.end() && differ.second == plain.end())
            << "first difference after " << (differ.first - widest.begin()) << " of " << widest.size()
            << " hold changes";
    }
}
