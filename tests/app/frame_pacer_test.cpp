// The window's pacing on simulated displays: an instance moving at constant speed is drawn at
// evenly spaced positions at any refresh rate; logic keeps exactly 30 steps a second at irregular
// frame times; nothing is shown twice; with smooth motion off one picture a step, and the loop
// sleeps until the next; a display that does not wait for its vertical blank is noticed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "app/frame_pacer.hpp"
#include "engine/world.hpp"

using app::FramePacer;

namespace {

constexpr std::uint64_t kNs = 1'000'000'000;

engine::SpriteInfo dotSprite() {
    engine::SpriteInfo s;
    s.name = "dot";
    s.width = s.height = 4;
    s.mask = {0, 0, 4, 4};
    s.frames.resize(1);
    return s;
}
const engine::SpriteInfo gDot = dotSprite();

class Mover : public engine::Instance {
    OVRA_OBJECT(Mover, Instance)
public:
    Mover() {
        sprite = &gDot;
        hspeed = 6; // px a step
    }
};

// Where the mover is drawn in each picture of a simulated display running at `hz` for `seconds`.
std::vector<double> drawnPositions(int hz, double seconds, bool smooth) {
    engine::World w;
    engine::RoomDef room;
    w.start(room);
    w.create<Mover>(0, 100);
    w.runFrame({});
    FramePacer pacer(30, kNs);
    pacer.setSmoothMotion(smooth);
    pacer.setDisplay(true, hz);
    pacer.stepsDue(0);
    std::vector<double> xs;
    for (long f = 1; f <= static_cast<long>(seconds * hz); ++f) {
        const std::uint64_t now = static_cast<std::uint64_t>(f) * kNs / static_cast<std::uint64_t>(hz);
        bool changed = false;
        for (int s = pacer.stepsDue(now); s > 0; --s) {
            w.runFrame({});
            changed = changed || !w.drewAsBefore();
        }
        if (!pacer.shouldPresent(changed, w.displayList().moves())) continue;
        pacer.presented(now);
        xs.push_back(engine::atMoment(w.displayList().cmds.at(0), pacer.stepFraction()).x);
    }
    return xs;
}

TEST(FramePacer, ConstantSpeedIsDrawnEvenlySpacedAtAnyRefreshRate) {
    for (int hz : {60, 75, 120, 144}) {
        SCOPED_TRACE(hz);
        const std::vector<double> xs = drawnPositions(hz, 20, true);
        ASSERT_GE(xs.size(), static_cast<std::size_t>(20 * hz - 2)) << "a picture at every display frame";
        const double expected = 6.0 * 30 / hz;
        for (std::size_t i = 1; i < xs.size(); ++i)
            ASSERT_NEAR(xs[i] - xs[i - 1], expected, 1e-6) << "picture " << i;
    }
}

TEST(FramePacer, WithoutSmoothMotionEachStepIsShownOnceWhereItIs) {
    for (int hz : {60, 144}) {
        SCOPED_TRACE(hz);
        const std::vector<double> xs = drawnPositions(hz, 10, false);
        EXPECT_NEAR(static_cast<double>(xs.size()), 300, 2) << "one picture a step";
        for (std::size_t i = 1; i < xs.size(); ++i)
            ASSERT_DOUBLE_EQ(xs[i] - xs[i - 1], 6) << "picture " << i;
    }
}

TEST(FramePacer, ThirtyStepsASecondOverMinutesOfIrregularFrames) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<std::uint64_t> frame(2'000'000, 40'000'000);
    FramePacer pacer(30, kNs);
    std::uint64_t now = 3 * kNs;
    pacer.stepsDue(now);
    const std::uint64_t start = now;
    long steps = 0;
    while (now - start < 300 * kNs) {
        now += frame(gen);
        steps += pacer.stepsDue(now);
        const double t = pacer.stepFraction();
        ASSERT_GE(t, 0);
        ASSERT_LE(t, 1);
        // The picture's moment is the time since the last step, in steps.
        const double elapsed = static_cast<double>(now - start) * 30 / kNs;
        ASSERT_NEAR(static_cast<double>(steps) + t, elapsed, 0.02);
    }
    EXPECT_NEAR(static_cast<double>(steps), 9000, 1);
}

TEST(FramePacer, AStillPictureIsNotShownAgainAndTheLoopSleepsUntilTheNextStep) {
    FramePacer pacer(30, kNs);
    pacer.setDisplay(true, 60);
    pacer.stepsDue(0);
    ASSERT_TRUE(pacer.shouldPresent(false, false)) << "the first picture";
    pacer.presented(1000);
    const std::uint64_t now = kNs / 60;
    pacer.stepsDue(now);
    EXPECT_FALSE(pacer.shouldPresent(false, false));
    EXPECT_TRUE(pacer.shouldPresent(false, true)) << "moving: a new moment to show";
    EXPECT_TRUE(pacer.shouldPresent(true, false)) << "a step that drew something new";
    EXPECT_NEAR(static_cast<double>(pacer.sleepTicks(now, false)), static_cast<double>(kNs / 60), 1e6);
    // Moving pictures wait for the display instead; without smooth motion they sleep too.
    EXPECT_EQ(pacer.sleepTicks(now, true), 0u);
    pacer.setSmoothMotion(false);
    EXPECT_FALSE(pacer.shouldPresent(false, true));
    EXPECT_GT(pacer.sleepTicks(now, true), 0u);
}

TEST(FramePacer, PresentsThatNeverWaitArePacedAtTheDisplaysRate) {
    FramePacer pacer(30, kNs);
    pacer.setDisplay(true, 75);
    std::uint64_t now = 0;
    pacer.stepsDue(now);
    for (int i = 0; i < 70 && pacer.vsync(); ++i) {
        now += 100'000; // a present that returns at once
        pacer.stepsDue(now);
        pacer.presented(now);
    }
    ASSERT_FALSE(pacer.vsync()) << "noticed within about sixty presents";
    const std::uint64_t wait = pacer.sleepTicks(now, true);
    EXPECT_GT(wait, 0u);
    EXPECT_LE(wait, kNs / 75);
}

} // namespace
