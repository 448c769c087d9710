#pragma once
// The window's events as the game's input (see InputTranslator): touches mapped through the
// letterbox the room is drawn in, keys as the game's codes. Window matters stay here: the
// fullscreen key toggles the window, closing it is the player asking to leave.
#include <SDL.h>

#include "engine/input_source.hpp"
#include "engine/sdl/sdl_input.hpp"

namespace engine::sdl {

class WindowRenderer;

class WindowInput final : public InputSource {
public:
    explicit WindowInput(WindowRenderer& window) : window_(window) {}

    // Takes every event SDL has queued.
    bool poll(FrameInput& out, int roomW, int roomH) override;

private:
    WindowRenderer& window_;
    InputTranslator translator_;
};

} // namespace engine::sdl
