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
    bool minimised = (SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_MINIMIZED) != 0;
    if (minimised) {
        // Nothing is drawn and no step runs while the window is minimised: the loop sleeps here
        // until an event comes. The game hears a suspension first, so a run is found paused.
        InputEvent suspend;
        suspend.type = InputEvent::Type::Suspend;
        out.events.push_back(suspend);
    }
    while (stay && (minimised ? SDL_WaitEvent(&e) != 0 : SDL_PollEvent(&e) != 0)) {
        if (minimised) minimised = (SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_MINIMIZED) != 0;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
            redraw_ = true;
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
