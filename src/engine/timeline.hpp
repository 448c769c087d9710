#pragma once
// Input timelines: a session's input as text, one event a line, so that any session replays
// exactly headless.
//
//   # seed 42            (optional first line: the seed the session ran with)
//   12 touch-down 240 300
//   12 touch-up 240 300  (same frame: delivered in file order)
//   30 touch-move 250.5 310
//   31 key-down down
//   40 key-up down
//   55 suspend
//   60 pad-down a        (a gamepad: read as the keys the pad gives, see engine/pad.hpp)
//   70 pad-up a
//   80 pad-removed
//
// FRAME is the logic frame the event is delivered in, counted from 1 (the first frame run).
// Frames never go backwards. Blank lines are ignored, and so is everything from a `#` on.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"

namespace engine {

struct TimedEvent {
    long frame = 0;
    InputEvent event;
};

struct Timeline {
    std::optional<std::uint64_t> seed; // from a first line `# seed S`
    std::vector<TimedEvent> events;    // in delivery order

    // The events of one frame, in order. Frames are asked for in ascending order; `cursor`
    // keeps the place between calls (start it at 0).
    FrameInput eventsAt(long frame, std::size_t& cursor) const;
};

struct TimelineError {
    int line = 0; // 1-based
    std::string message;
};

// Parses a whole timeline; on the first malformed line returns false with its number and what
// is wrong with it.
bool parseTimeline(std::istream& in, Timeline& out, TimelineError& error);
// The largest timeline read: far more than any session records (a few bytes an event).
constexpr std::uintmax_t kMaxTimelineBytes = 64u << 20;

// Reads a timeline file; on failure `error` reads "FILE:LINE: what is wrong" (or "FILE: ..."
// when the file cannot be opened or read, is a folder, or is bigger than kMaxTimelineBytes).
bool loadTimeline(const std::filesystem::path& file, Timeline& out, std::string& error);

// One event as a timeline line (without the line break). Coordinates are written so that they
// read back as the same numbers.
std::string formatEvent(long frame, const InputEvent& event);

// Collects a session's input frame by frame and writes it as a timeline, the seed first.
class TimelineRecorder {
public:
    explicit TimelineRecorder(std::uint64_t seed);

    // Events gathered while frame `frame` is being prepared; they are written when the frame
    // is finished, in the order added.
    void add(const InputEvent& event) { pending_.push_back(event); }
    void endFrame(long frame);
    // The same in one call: the events delivered in `frame`.
    void record(long frame, const FrameInput& input);

    const std::string& text() const { return text_; }
    // Writes everything recorded so far (the whole file each time, through a temporary file in
    // the same folder and a rename, so a crash never leaves half a timeline).
    bool save(const std::filesystem::path& file, std::string& error) const;

private:
    std::string text_;
    std::vector<InputEvent> pending_;
};

} // namespace engine
