#include "engine/sdl/fixed_step.hpp"

#include <algorithm>

namespace engine::sdl {

FixedStep::FixedStep(int rate, std::uint64_t ticksPerSecond, int maxSteps)
    : rate_(std::max(rate, 1)), tps_(std::max<std::uint64_t>(ticksPerSecond, 1)),
      maxSteps_(std::max(maxSteps, 1)) {}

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
    const std::uint64_t add = std::min(dt, tps_) * static_cast<std::uint64_t>(rate_);
    if (dt > tps_) dropped_ += (dt - tps_) * static_cast<std::uint64_t>(rate_);
    acc_ += add;
    std::uint64_t steps = acc_ / tps_;
    acc_ -= steps * tps_;
    if (steps > static_cast<std::uint64_t>(maxSteps_)) {
        dropped_ += (steps - maxSteps_) * tps_;
        steps = static_cast<std::uint64_t>(maxSteps_);
    }
    return static_cast<int>(steps);
}

std::uint64_t FixedStep::ticksToNextStep() const {
    const std::uint64_t missing = tps_ - acc_; // acc_ < tps_ after every advance()
    const auto r = static_cast<std::uint64_t>(rate_);
    return (missing + r - 1) / r;
}

void FixedStep::setRate(int rate) {
    rate = std::max(rate, 1);
    if (rate == rate_) return;
    acc_ = acc_ / static_cast<std::uint64_t>(rate_) * static_cast<std::uint64_t>(rate);
    if (acc_ >= tps_) acc_ = tps_ - 1;
    rate_ = rate;
}

} // namespace engine::sdl
