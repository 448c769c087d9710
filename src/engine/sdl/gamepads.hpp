#pragma once
// Gamepads through SDL's game-controller API: SDL's own mapping database, plus any mappings in
// SDL_GAMECONTROLLERCONFIG (SDL reads it itself when the subsystem starts). Pads come and go at
// any time; their buttons reach the game through a PadMapper as key events, the left stick and
// the triggers as the d-pad and trigger buttons once pushed far enough.
#include <SDL.h>
#include <map>

#include "engine/input.hpp"
#include "engine/pad.hpp"

namespace engine::sdl {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controllers (probing the machine's devices takes a few milliseconds, so
    // the window starts it once its first frame is shown). No pad is heard before.
    void start();
    // True when `e` was a pad's event (what it means is appended to `out`).
    bool handle(const SDL_Event& e, FrameInput& out);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stickX = 0, stickY = 0; // −1, 0 or 1: where the left stick points
        bool leftTrigger = false, rightTrigger = false;
    };
    void stick(int& dir, int value, PadButton negative, PadButton positive, FrameInput& out);
    void trigger(bool& held, int value, PadButton b, FrameInput& out);

    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
    PadMapper mapper_;
};

} // namespace engine::sdl
