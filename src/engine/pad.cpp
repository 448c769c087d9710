/*
 * Turns button presses and releases into key events by remembering which buttons are down and
 * reporting only the changes. A press passes through the held set first, so a repeat stops there
 * and adds no events. One button may give two keys, its own from keyOf and the shared sink hold,
 * which follows the sinks among the held buttons as a group. The name table serves lookups both
 * ways.
 */
#include "engine/pad.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, PadButton>, 14> kPadNames{{
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"x", PadButton::X},
    {"y", PadButton::Y},
    {"start", PadButton::Start},
    {"select", PadButton::Select},
    {"dpad-up", PadButton::DpadUp},
    {"dpad-down", PadButton::DpadDown},
    {"dpad-left", PadButton::DpadLeft},
    {"dpad-right", PadButton::DpadRight},
    {"left-shoulder", PadButton::LeftShoulder},
    {"right-shoulder", PadButton::RightShoulder},
    {"left-trigger", PadButton::LeftTrigger},
    {"right-trigger", PadButton::RightTrigger},
}};

bool sinks(PadButton b) {
    switch (b) {
    case PadButton::A:
    case PadButton::B:
    case PadButton::X:
    case PadButton::Y:
    case PadButton::LeftTrigger:
    case PadButton::RightTrigger:
        return true;
    default:
        return false;
    }
}

// The key a button gives besides the sink hold; −1 for none.
int keyOf(PadButton b) {
    switch (b) {
    case PadButton::A:
        return keys::Enter;
    case PadButton::B:
        return keys::Back;
    case PadButton::Start:
        return keys::Pause;
    case PadButton::DpadUp:
        return keys::Up;
    case PadButton::DpadDown:
        return keys::Down;
    case PadButton::DpadLeft:
        return keys::Left;
    case PadButton::DpadRight:
        return keys::Right;
    default:
        return -1;
    }
}

} // namespace

bool padButtonFromName(std::string_view name, PadButton& out) {
    for (auto [n, b] : kPadNames)
        if (n == name) {
            out = b;
            return true;
        }
    return false;
}

std::string padButtonName(PadButton b) {
    for (auto [n, v] : kPadNames)
        if (v == b) return std::string(n);
    return "?";
}

void PadMapper::keyDown(int key, FrameInput& out) {
    InputEvent ev;
    ev.type = InputEvent::Type::KeyDown;
    ev.key = key;
    out.events.push_back(ev);
}

void PadMapper::keyUp(int key, FrameInput& out) {
    InputEvent ev;
    ev.type = InputEvent::Type::KeyUp;
    ev.key = key;
    out.events.push_back(ev);
}

void PadMapper::press(PadButton b, FrameInput& out) {
    if (!down_.insert(b).second) return;
    // The button is already in the set here, so the search skips it. Pressing A and then X gives
    // Sink and Enter down for A and nothing for X, as the hold is already on.
    const bool firstSink =
        sinks(b) && std::none_of(down_.begin(), down_.end(), [b](PadButton o) { return o != b && sinks(o); });
    if (firstSink) keyDown(keys::Sink, out);
    if (const int k = keyOf(b); k >= 0) keyDown(k, out);
}

void PadMapper::release(PadButton b, FrameInput& out) {
    // Erasing comes first, so the sink test below sees only what is still held. With A and X down,
    // releasing A gives Enter up, and the later release of X gives Sink up.
    if (!down_.erase(b)) return;
    if (const int k = keyOf(b); k >= 0) keyUp(k, out);
    if (sinks(b) && std::none_of(down_.begin(), down_.end(), sinks)) keyUp(keys::Sink, out);
}

void PadMapper::removed(FrameInput& out) {
    // Each release erases its button, so the loop takes a fresh begin() every time and ends with
    // the set empty. The key-ups therefore come before the suspension.
    while (!down_.empty())
        release(*down_.begin(), out);
    InputEvent ev;
    ev.type = InputEvent::Type::Suspend;
    out.events.push_back(ev);
}

} // namespace engine
