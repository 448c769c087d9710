#include "engine/sdl/window_input.hpp"

#include "engine/sdl/desktop_services.hpp"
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
        if (pads_.handle(e, out)) continue;
        switch (translator_.handle(e, box, ww, wh, out)) {
        case WindowAction::Quit:
            stay = false;
            break;
        case WindowAction::ToggleFullscreen:
            services_.setFullscreen(!services_.fullscreen());
            break;
        case WindowAction::Screenshot:
            window_.takeScreenshot();
            break;
        case WindowAction::None:
            break;
        }
    }
    return stay;
}

} // namespace engine::sdl
