// The logic clock: exactly 30 steps per second of real time at any refresh rate, no drift,
// and a stall slows the game down instead of making it race.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/sdl/fixed_step.hpp"

using engine::sdl::FixedStep;

namespace {

constexpr std::uint64_t kNs = 1'000'000'000; // nanosecond ticks, as SDL's counter gives on Linux

class FixedStepAtRefresh : public ::testing::TestWithParam<int> {};

TEST_P(FixedStepAtRefresh, ThirtyStepsInEverySecondForTenMinutes) {
    const int hz = GetParam();
    FixedStep clock(30, kNs);
    clock.advance(0);
    long total = 0;
    int maxInOneFrame = 0;
    for (int second = 1; second <= 600; ++second) {
        int inThisSecond = 0;
        for (int f = 1; f <= hz; ++f) {
            // Frame times as a display gives them: whole ticks, so they do not divide evenly.
            const long frame = static_cast<long>(second - 1) * hz + f;
            const int steps = clock.advance(static_cast<std::uint64_t>(frame) * kNs / hz);
            inThisSecond += steps;
            maxInOneFrame = std::max(maxInOneFrame, steps);
        }
        ASSERT_EQ(inThisSecond, 30) << hz << " Hz, second " << second;
        total += inThisSecond;
    }
    EXPECT_EQ(total, 18000);
    // A display at least as fast as the logic never needs two steps in one frame.
    EXPECT_EQ(maxInOneFrame, 1) << hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(RefreshRates, FixedStepAtRefresh, ::testing::Values(30, 60, 75, 120, 144, 240));

TEST(FixedStep, SlowDisplayRunsSeveralStepsAFrameAndKeepsTheRate) {
    FixedStep clock(30, kNs);
    clock.advance(0);
    long total = 0;
    for (int f = 1; f <= 20 * 60; ++f)
        total += clock.advance(static_cast<std::uint64_t>(f) * kNs / 20);
    EXPECT_EQ(total, 30 * 60); // 20 Hz for a minute: one and a half steps a frame on average
}

TEST(FixedStep, IrregularFrameTimesNeverDrift) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<std::uint64_t> frameTime(1'000'000, 45'000'000); // 1 to 45 ms
    FixedStep clock(30, kNs);
    std::uint64_t now = 5 * kNs; // the counter does not start at zero
    clock.advance(now);
    const std::uint64_t start = now;
    long total = 0;
    while (now - start < 600 * kNs) {
        now += frameTime(gen);
        const int steps = clock.advance(now);
        ASSERT_LE(steps, 2);
        total += steps;
        // At every moment the steps taken are the whole steps of the time passed, give or take
        // the half millisecond a step may come early.
        ASSERT_EQ(total, static_cast<long>(((now - start) + clock.earlyTicks()) * 30 / kNs));
    }
}

TEST(FixedStep, AStallIsGivenUpNotCaughtUp) {
    FixedStep clock(30, kNs, 4);
    clock.advance(0);
    EXPECT_EQ(clock.advance(kNs / 30), 1);
    EXPECT_EQ(clock.advance(kNs / 30 + 3 * kNs), 4); // three seconds away: a few steps, not 90
    // Then the clock goes on at the usual pace from where it is.
    long after = 0;
    for (int f = 1; f <= 60; ++f)
        after += clock.advance(kNs / 30 + 3 * kNs + static_cast<std::uint64_t>(f) * kNs / 60);
    EXPECT_EQ(after, 30);
    EXPECT_GT(clock.droppedTicks(), 2 * kNs);
}

TEST(FixedStep, TicksToNextStepIsExactlyWhenTheStepFalls) {
    FixedStep clock(30, kNs);
    clock.advance(1000);
    std::uint64_t now = 1000;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t wait = clock.ticksToNextStep();
        ASSERT_GT(wait, 0u);
        FixedStep probe = clock;
        ASSERT_EQ(probe.advance(now + wait - 1), 0) << "step " << i;
        now += wait;
        ASSERT_EQ(clock.advance(now), 1) << "step " << i;
    }
}

TEST(FixedStep, ANewRoomSpeedTakesOverFromTheNextStep) {
    FixedStep clock(30, kNs);
    clock.advance(0);
    long total = 0;
    for (int f = 1; f <= 60; ++f)
        total += clock.advance(static_cast<std::uint64_t>(f) * kNs / 60);
    clock.setRate(60);
    for (int f = 61; f <= 120; ++f)
        total += clock.advance(static_cast<std::uint64_t>(f) * kNs / 60);
    EXPECT_EQ(total, 30 + 60);
}

} // namespace
