// Fuzzes the input timeline parser: any text either parses or is refused with a line number
// inside it; what parses, written back event by event, parses to the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/timeline.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::Timeline timeline;
    app::TimelineError error;
    if (!app::parseTimeline(in, timeline, error)) {
        if (error.line < 1 || error.message.empty()) std::abort();
        return 0;
    }
    std::string text;
    for (const auto& e : timeline.events)
        text += app::formatEvent(e.frame, e.event) + "\n";
    std::istringstream again(text);
    app::Timeline back;
    if (!app::parseTimeline(again, back, error) || back.events.size() != timeline.events.size()) std::abort();
    for (std::size_t i = 0; i < back.events.size(); ++i) {
        const auto& a = timeline.events[i];
        const auto& b = back.events[i];
        if (a.frame != b.frame || a.event.type != b.event.type || a.event.x != b.event.x ||
            a.event.y != b.event.y || a.event.key != b.event.key)
            std::abort();
    }
    // Frames are asked for in order, as the runner does.
    std::size_t cursor = 0;
    for (long f = 1; f <= 64; ++f)
        (void)timeline.eventsAt(f, cursor);
    return 0;
}
