#include "engine/sdl/fixed_step.hpp"

#include <algorithm>

namespace engine::sdl {

FixedStep::FixedStep(int rate, std::uint64_t ticksPerSecond, int maxSteps)
    : rate_(std::max(rate, 1)), tps_(std::max<std::uint64_t>(ticksPerSecond, 2000)),
      maxSteps_(std::max(maxSteps, 1)) {}

// A step falls due up to half a millisecond early. When the display runs at the logic's rate
// (or a multiple of it), frame times jitter around the step boundary; without this the steps
// would come in a stutter of none, two, one, ... instead of one every frame. The early part is
// paid back from the next step, so the rate over time stays exact.
int FixedStep::advance(std::uint64_t now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0;
    }
    const std::uint64_t dt = now > last_ ? now - last_ : 0;
    last_ = now;
    // More than a second at once is a stall whatever the step limit; cutting it here also keeps
    // the product below far from overflowing.
    const auto r = static_cast<std::uint64_t>(rate_);
    if (dt > tps_) dropped_ += (dt - tps_) * r;
    acc_ += static_cast<std::int64_t>(std::min(dt, tps_) * r);
    const auto step = static_cast<std::int64_t>(tps_);
    int steps = 0;
    while (acc_ + slack() >= step) {
        acc_ -= step;
        if (steps < maxSteps_)
            ++steps;
        else
            dropped_ += tps_;
    }
    return steps;
}

std::uint64_t FixedStep::ticksToNextStep() const {
    const std::int64_t missing = static_cast<std::int64_t>(tps_) - slack() - acc_; // > 0 after advance()
    const std::int64_t r = rate_;
    return static_cast<std::uint64_t>(std::max<std::int64_t>((missing + r - 1) / r, 1));
}

double FixedStep::stepFraction() const {
    return std::clamp(static_cast<double>(acc_) / static_cast<double>(tps_), 0.0, 1.0);
}

void FixedStep::setRate(int rate) {
    rate = std::max(rate, 1);
    if (rate == rate_) return;
    acc_ = acc_ / rate_ * rate;
    rate_ = rate;
    const auto step = static_cast<std::int64_t>(tps_);
    if (acc_ + slack() >= step) acc_ = step - slack() - 1;
}

} // namespace engine::sdl
