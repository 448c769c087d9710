#pragma once
// The tests' one way of giving a world input as a player would: touches and keys as events, and
// the usual gestures (a quick tap, a press, a release, a key tap, a tap held over two frames),
// each running the frames it takes; and of reading the texts its last frame drew. Fixtures wrap
// these with their own defaults.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "engine/world.hpp"

namespace testing_support {

inline engine::InputEvent touchEvent(engine::InputEvent::Type type, double x, double y) {
    engine::InputEvent e;
    e.type = type;
    e.x = x, e.y = y;
    return e;
}

inline engine::InputEvent keyEvent(engine::InputEvent::Type type, int code) {
    engine::InputEvent e;
    e.type = type;
    e.key = code;
    return e;
}

// One frame with these events.
inline void runWith(engine::World& world, std::initializer_list<engine::InputEvent> events) {
    engine::FrameInput in;
    in.events.assign(events);
    world.runFrame(in);
}

// A quick tap: pressed and released within one frame.
inline void tap(engine::World& world, double x, double y) {
    runWith(world, {touchEvent(engine::InputEvent::Type::TouchDown, x, y),
                    touchEvent(engine::InputEvent::Type::TouchUp, x, y)});
}

// A tap over two frames: pressed in one, released in the next; `beforeFrame` runs before each.
inline void slowTap(engine::World& world, double x, double y, const std::function<void()>& beforeFrame = {}) {
    for (auto type : {engine::InputEvent::Type::TouchDown, engine::InputEvent::Type::TouchUp}) {
        if (beforeFrame) beforeFrame();
        runWith(world, {touchEvent(type, x, y)});
    }
}

inline void press(engine::World& world, double x, double y) {
    runWith(world, {touchEvent(engine::InputEvent::Type::TouchDown, x, y)});
}

inline void release(engine::World& world, double x, double y) {
    runWith(world, {touchEvent(engine::InputEvent::Type::TouchUp, x, y)});
}

inline void moveTo(engine::World& world, double x, double y) {
    runWith(world, {touchEvent(engine::InputEvent::Type::TouchMove, x, y)});
}

// A key tap: down and up within one frame.
inline void keyTap(engine::World& world, int code) {
    runWith(world, {keyEvent(engine::InputEvent::Type::KeyDown, code),
                    keyEvent(engine::InputEvent::Type::KeyUp, code)});
}

// A key held over two frames: down in one, up in the next.
inline void slowKey(engine::World& world, int code) {
    for (auto type : {engine::InputEvent::Type::KeyDown, engine::InputEvent::Type::KeyUp})
        runWith(world, {keyEvent(type, code)});
}

// The window hidden or the app sent to the background.
inline void suspend(engine::World& world) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Suspend;
    runWith(world, {e});
}

// The text commands of the last drawn frame, in drawing order, that `keep` accepts.
template <class Keep> std::vector<const engine::DrawCmd*> drawnTexts(const engine::World& world, Keep keep) {
    std::vector<const engine::DrawCmd*> out;
    for (const engine::DrawCmd& c : world.displayList().cmds)
        if (c.kind == engine::DrawKind::Text && keep(c.text)) out.push_back(&c);
    return out;
}
inline std::vector<const engine::DrawCmd*> drawnTexts(const engine::World& world) {
    return drawnTexts(world, [](std::string_view) { return true; });
}
// Copies of the last frame's text commands that draw exactly `text`.
inline std::vector<engine::DrawCmd> drawnCopies(const engine::World& world, std::string_view text) {
    std::vector<engine::DrawCmd> out;
    for (const engine::DrawCmd* c : drawnTexts(world, [text](std::string_view t) { return t == text; }))
        out.push_back(*c);
    return out;
}

} // namespace testing_support
