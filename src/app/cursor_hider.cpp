/*
 * Times the pointer's disappearance from touch events and the caller's ticks.
 */
#include "app/cursor_hider.hpp"

namespace app {

bool CursorHider::update(const engine::FrameInput& input, std::size_t from, bool inRun, std::uint64_t now,
                         std::uint64_t ticksPerSecond) {
    using T = engine::InputEvent::Type;
    // Events before `from` were seen by an earlier call; counting them again would keep restarting
    // the second.
    for (std::size_t i = from; i < input.events.size(); ++i) {
        const T t = input.events[i].type;
        if (t == T::TouchMove || t == T::TouchDown || t == T::TouchUp) {
            lastMotion_ = now;
            seen_ = true;
        }
    }
    if (!inRun) {
        lastMotion_ = now; // a run starts with the pointer's second counted afresh
        seen_ = true;
        return true;
    }
    // Otherwise a first call during a run would measure from tick zero.
    if (!seen_) lastMotion_ = now, seen_ = true;
    return now - lastMotion_ < ticksPerSecond;
}

} // namespace app
