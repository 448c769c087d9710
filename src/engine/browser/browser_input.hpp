#pragma once
// The page's events as the game's input. Mouse, keys and the first finger go through the
// window's translator (touches in room pixels through the letterbox, keys as the game's codes);
// what differs in a page is kept here:
// - several fingers are one touch: it is held from the first finger down until the last one
//   lifts, and follows the finger that has been down longest;
// - the tab going out of sight or losing the focus is the system suspending the game, said once
//   until the page is back;
// - the fullscreen keys ask the page for fullscreen; the page closing is no request to leave
//   (the settings are in lasting storage after every write already).
#include <SDL.h>
#include <vector>

#include "engine/input_source.hpp"
#include "engine/sdl/sdl_input.hpp"

namespace engine::sdl {
class WindowRenderer;
}

namespace engine::browser {

class BrowserInput final : public InputSource {
public:
    explicit BrowserInput(sdl::WindowRenderer& window) : window_(window) {}

    bool poll(FrameInput& out, int roomW, int roomH) override;

private:
    // One event, with the canvas's size in CSS pixels.
    void handle(const SDL_Event& e, const sdl::Letterbox& box, int canvasW, int canvasH, FrameInput& out);
    // Finger events reduced to one finger's: true (and `e` rewritten) when the translator is to
    // see it.
    bool oneFinger(SDL_Event& e);

    sdl::WindowRenderer& window_;
    sdl::InputTranslator translator_;
    std::vector<SDL_FingerID> fingers_; // down now, the longest down first
    SDL_FingerID touchFinger_ = 0;      // the id the translator knows the touch by
    bool away_ = false;                 // suspended, and not back yet
};

} // namespace engine::browser
