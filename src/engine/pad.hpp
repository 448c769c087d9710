#pragma once
// Gamepads in the game's terms. A pad's buttons become the game's key codes, so a pad reaches
// the game as the same FrameInput as keys and touches (and recordings keep it): any face button
// or trigger held is the sink hold, the d-pad (and the left stick, turned into d-pad presses by
// the backend) the arrow keys that move the menus' focus, A also Enter, B the back key, Start
// the pause key. A pad going away while anything plays is a suspension, which pauses a run.
#include <set>
#include <string>
#include <string_view>

#include "engine/input.hpp"

namespace engine {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Start,
    Select,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
};

// "a", "start", "dpad-up", "left-trigger", ... ↔ buttons; false for an unknown name.
bool padButtonFromName(std::string_view name, PadButton& out);
std::string padButtonName(PadButton b);

// Turns pad presses into key events. One mapper serves every connected pad: the sink hold lasts
// while any sink button of any pad is down, and a key is pressed once however many buttons give it.
class PadMapper {
public:
    void press(PadButton b, FrameInput& out);
    void release(PadButton b, FrameInput& out);
    // A pad went away: every button still held is let go, then the game hears a suspension.
    void removed(FrameInput& out);

private:
    void keyDown(int key, FrameInput& out);
    void keyUp(int key, FrameInput& out);

    std::set<PadButton> down_;
};

} // namespace engine
