/*
 * Each poll advances the frame count before the lookup, then appends that frame's events.
 */
#include "app/timeline_input.hpp"

namespace app {

bool TimelineInput::poll(engine::FrameInput& out, int, int) {
    engine::FrameInput next = timeline_.eventsAt(++frame_, cursor_);
    out.events.insert(out.events.end(), next.events.begin(), next.events.end());
    return true;
}

} // namespace app
