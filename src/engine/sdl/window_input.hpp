#pragma once
// The window's events as the game's input (see InputTranslator): touches mapped through the
// letterbox the room is drawn in, keys as the game's codes. Window matters stay here: the
// fullscreen key toggles the window, closing it is the player asking to leave.
#include <SDL.h>

#include "engine/input_source.hpp"
#include "engine/sdl/gamepads.hpp"
#include "engine/sdl/sdl_input.hpp"

namespace engine::sdl {

class DesktopServices;
class WindowRenderer;

class WindowInput final : public InputSource {
public:
    WindowInput(WindowRenderer& window, DesktopServices& services) : window_(window), services_(services) {}

    // Pads are heard from here on (see Gamepads::start).
    void startGamepads() { pads_.start(); }
    // Takes every event SDL has queued.
    bool poll(FrameInput& out, int roomW, int roomH) override;
    // Whether the window asked to be drawn again (uncovered, resized, restored) since the last
    // call: its picture must be shown again even if the game's has not changed.
    bool takeRedraw() {
        const bool r = redraw_;
        redraw_ = false;
        return r;
    }

private:
    WindowRenderer& window_;
    DesktopServices& services_; // fullscreen goes through it, so it remembers the windowed size
    InputTranslator translator_;
    Gamepads pads_;
    bool redraw_ = false;
};

} // namespace engine::sdl
