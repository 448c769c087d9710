#pragma once
// SDL's events in the game's terms: the left mouse button and the first finger are the touch,
// in room pixels through the letterbox; keys become the game's key codes; losing the focus is
// the system suspending the game. Window matters (close, fullscreen) are handed back apart.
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

    bool held_ = false;
    std::optional<SDL_FingerID> finger_; // the finger that is the touch, while it is down
    std::set<int> keysDown_;             // keys whose press was passed on
};

} // namespace engine::sdl
