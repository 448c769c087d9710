#pragma once
// What the keyboard can reach. A control that mixes this in can take the focus: the arrow keys
// move the focus between such controls, Enter or Space presses the focused one (it does what a
// tap on it does), and a ring shows where the focus is (o_keyFocus).
#include "engine/geometry.hpp"

namespace game {

class Focusable {
public:
    virtual ~Focusable() = default;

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
};

} // namespace game
