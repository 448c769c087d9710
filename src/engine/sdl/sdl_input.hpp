#pragma once
// SDL's events in the game's terms: the left mouse button and the first finger are the touch,
// in room pixels through the letterbox; keys become the game's key codes; losing the focus is
// the system suspending the game. Window matters (close, fullscreen) are handed back apart.
//
// A press anywhere in the window is a touch, on the bars beside the room too: its position is
// then outside the room (the game clamps it onto the room's edge, where it lies over nothing).
// Losing the focus ends a held touch and held keys: their releases come while the window is
// away, where SDL cannot see them. Such a release, and the one missed before a new press, is
// given just off the room's corner, so it is a release of the hold and a tap on nothing.
#include <SDL.h>
#include <optional>
#include <set>

#include "engine/input.hpp"
#include "engine/sdl/letterbox.hpp"

namespace engine::sdl {

enum class WindowAction { None, Quit, ToggleFullscreen, Screenshot };

// The game's code for an SDL key; −1 for keys the game does not know.
int gameKey(SDL_Keycode key);

class InputTranslator {
public:
    // Appends what `e` means to the game to `out`. `window` maps window coordinates (those of
    // mouse events) onto the room; finger positions arrive as fractions of the window's size.
    WindowAction handle(const SDL_Event& e, const Letterbox& window, int windowW, int windowH,
                        FrameInput& out);
    bool touchHeld() const { return held_; }

private:
    void press(double wx, double wy, const Letterbox& box, FrameInput& out);
    void release(double wx, double wy, const Letterbox& box, FrameInput& out);
    void move(double wx, double wy, const Letterbox& box, FrameInput& out);
    void releaseAway(FrameInput& out);

    bool held_ = false;
    std::optional<SDL_FingerID> finger_; // the finger that is the touch, while it is down
    std::set<int> keysDown_;             // keys whose press was passed on
};

} // namespace engine::sdl
