#pragma once
// The game's clock: logic runs at `rate` steps per second of real time whatever the display's
// refresh rate. Real time is accumulated in whole counter ticks multiplied by the rate, so no
// rounding ever builds up: after any run of frames the steps taken stay within one step of
// elapsed × rate, less only the time given up after a stall.
#include <cstdint>

namespace engine::sdl {

class FixedStep {
public:
    // `ticksPerSecond`: the resolution of the time passed to advance(); `maxSteps`: the most
    // steps one call returns (after a stall the game slows down instead of racing to catch up).
    FixedStep(int rate, std::uint64_t ticksPerSecond, int maxSteps = 4);

    // Steps due at time `now` (ticks, never decreasing). The first call starts the clock and
    // returns 0.
    int advance(std::uint64_t now);
    // Ticks from the last advance() until the next step is due (for a loop without vsync).
    std::uint64_t ticksToNextStep() const;
    // How much of the next step had built up at the last advance(): 0 right when a step fell due,
    // toward 1 just before the next one. The window draws its picture at this moment between the
    // last two steps.
    double stepFraction() const;

    // A new rate keeps the fraction of a step already accumulated.
    void setRate(int rate);
    int rate() const { return rate_; }
    // Time given up after stalls, in ticks.
    std::uint64_t droppedTicks() const { return dropped_ / static_cast<std::uint64_t>(rate_); }
    // How early a step may fall, in ticks (see advance()).
    std::uint64_t earlyTicks() const { return tps_ / 2000; }

private:
    std::int64_t slack() const { return static_cast<std::int64_t>(earlyTicks()) * rate_; }

    int rate_;
    std::uint64_t tps_;
    int maxSteps_;
    bool started_ = false;
    std::uint64_t last_ = 0;
    // Elapsed ticks × rate not yet turned into steps; one step is worth tps_ of it. Slightly
    // negative after a step taken early.
    std::int64_t acc_ = 0;
    std::uint64_t dropped_ = 0;
};

} // namespace engine::sdl
