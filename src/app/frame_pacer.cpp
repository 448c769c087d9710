#include "app/frame_pacer.hpp"

#include <algorithm>

namespace app {

FramePacer::FramePacer(int rate, std::uint64_t ticksPerSecond)
    : clock_(rate, ticksPerSecond), tps_(std::max<std::uint64_t>(ticksPerSecond, 1)), frameTicks_(tps_ / 60) {
}

void FramePacer::setDisplay(bool vsync, int displayHz) {
    vsync_ = vsync;
    frameTicks_ = tps_ / static_cast<std::uint64_t>(std::clamp(displayHz > 0 ? displayHz : 60, 24, 500));
}

double FramePacer::stepFraction() const {
    return smooth_ ? clock_.stepFraction() : 1.0;
}

bool FramePacer::shouldPresent(bool changed, bool moves) const {
    if (!shownAny_ || changed) return true;
    return smooth_ && moves && stepFraction() != shownFraction_;
}

void FramePacer::presented(std::uint64_t now) {
    shownAny_ = true;
    shownFraction_ = stepFraction();
    if (backToBack_++ == 0) runStart_ = now;
    lastPresent_ = now;
    // Sixty presents in a row taking less than 4 ms each: nothing waits for a vertical blank.
    if (vsync_ && backToBack_ > 60) {
        if ((now - runStart_) * 250 < tps_ * 60) vsync_ = false;
        backToBack_ = 0;
    }
}

std::uint64_t FramePacer::sleepTicks(std::uint64_t now, bool moves) const {
    const std::uint64_t sinceTurn = now > lastTurn_ ? now - lastTurn_ : 0; // the present may have waited
    const std::uint64_t toStep =
        clock_.ticksToNextStep() > sinceTurn ? clock_.ticksToNextStep() - sinceTurn : 0;
    if (!smooth_ || !moves) return toStep; // nothing to show before the next step
    if (vsync_) return 0;
    const std::uint64_t due = lastPresent_ + frameTicks_;
    return std::min(toStep, due > now ? due - now : 0);
}

} // namespace app
