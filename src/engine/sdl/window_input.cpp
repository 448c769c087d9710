#include "engine/sdl/window_input.hpp"

#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/window_renderer.hpp"

namespace engine::sdl {

bool WindowInput::poll(FrameInput& out, int roomW, int roomH) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.window(), &ww, &wh);
    const auto box = Letterbox::fit(ww, wh, roomW, roomH);
    bool stay = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
            redraw_ = true;
        switch (translator_.handle(e, box, ww, wh, out)) {
        case WindowAction::Quit:
            stay = false;
            break;
        case WindowAction::ToggleFullscreen:
            window_.toggleFullscreen();
            break;
        case WindowAction::None:
            break;
        }
    }
    return stay;
}

} // namespace engine::sdl
