#pragma once
// What the keyboard can reach. A control that mixes this in can take the focus: the arrow keys
// move the focus between such controls, Enter or Space presses the focused one (it does what a
// tap on it does), and a ring shows where the focus is (o_keyFocus).
//
// Every control joins a list when it is made and leaves it when it is freed, so the focus walks
// the controls alone, never every instance of the room, in the order they were made (the
// world makes an instance and adopts it at once, so that is the world's creation order too).
#include <span>

#include "engine/geometry.hpp"

namespace engine {
class Instance;
class World;
} // namespace engine

namespace game {

class Focusable {
public:
    Focusable();
    virtual ~Focusable();
    Focusable(const Focusable&) = delete;
    Focusable& operator=(const Focusable&) = delete;

    // Whether the focus may rest here now (shown, not waiting behind something).
    virtual bool canFocus() const = 0;
    // The box the focus ring goes around, in room pixels.
    virtual engine::Rect focusBox() const = 0;
    // Enter or Space while focused: what a tap on the control does.
    virtual void pressFocused() = 0;
    // A key the control uses itself while focused (a slider takes Left and Right); true when used,
    // so the focus stays where it is.
    virtual bool focusKey(int /*key*/) { return false; }
    // Controls of an open window that asks a question: while any of them can take the focus,
    // nothing else can.
    virtual bool inWindow() const { return false; }
    // Where the focus starts in its room: the control of the highest rank, the one nearest the
    // top-left corner among equals. The room's main control ranks 2 (the start button, the level
    // last chosen), a way back 0.
    virtual int focusRank() const { return 1; }

    // The instance this control is (every control is one), found the first time it is asked:
    // while the control is being built it is not yet the instance it will be.
    engine::Instance& instance() const;
    // Whether it is an instance of `world`, alive and not paused.
    bool liveIn(const engine::World& world) const;

private:
    mutable engine::Instance* instance_ = nullptr;
};

// The controls made on this thread and not yet freed, of every world, in the order they were made.
std::span<Focusable* const> madeControls();

} // namespace game
