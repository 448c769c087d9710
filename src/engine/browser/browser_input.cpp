/*
 * Each poll fits the room to the canvas's present size and drains SDL's queue. Quit and window
 * events are dealt with here, fingers are reduced to one touch, and the rest goes to the
 * translator. The fingers held and the suspended state are kept between polls, as a touch or an
 * absence can span many frames.
 */
#include "engine/browser/browser_input.hpp"

#include <algorithm>

#include "engine/browser/page.hpp"
#include "engine/sdl/window_renderer.hpp"

namespace engine::browser {

bool BrowserInput::poll(FrameInput& out, int roomW, int roomH) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window(), &w, &h);
    const auto box = sdl::Letterbox::fit(w, h, roomW, roomH);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e, box, w, h, out);
    return true;
}

void BrowserInput::handle(const SDL_Event& event, const sdl::Letterbox& box, int canvasW, int canvasH,
                          FrameInput& out) {
    // Copied because oneFinger may rewrite the finger's id.
    SDL_Event e = event;
    switch (e.type) {
    case SDL_QUIT:
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Hiding a tab can also take its focus; the flag makes one Suspend of the two events.
            if (!away_) {
                InputEvent ev;
                ev.type = InputEvent::Type::Suspend;
                out.events.push_back(ev);
            }
            away_ = true;
            return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            away_ = false;
            return;
        default:
            return;
        }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (!oneFinger(e)) return;
        break;
    default:
        break;
    }
    if (translator_.handle(e, box, canvasW, canvasH, out) == sdl::WindowAction::ToggleFullscreen)
        page::toggleFullscreen();
}

// Fingers 5 and then 8 go down: only the first down passes. When 5 lifts, its up is held back and
// 8 leads; 8's moves and its final up pass under id 5, so the translator sees one unbroken touch.
bool BrowserInput::oneFinger(SDL_Event& e) {
    const SDL_FingerID id = e.tfinger.fingerId;
    const auto at = std::find(fingers_.begin(), fingers_.end(), id);
    switch (e.type) {
    case SDL_FINGERDOWN:
        if (at != fingers_.end()) return false;
        fingers_.push_back(id);
        if (fingers_.size() > 1) return false;
        touchFinger_ = id;
        return true;
    case SDL_FINGERMOTION:
        // The touch follows the finger down longest, under the id the translator knows.
        if (fingers_.empty() || fingers_.front() != id) return false;
        e.tfinger.fingerId = touchFinger_;
        return true;
    default: // SDL_FINGERUP (a cancelled touch ends the same way)
        // An up from a finger not held is dropped, so it cannot end the touch.
        if (at == fingers_.end()) return false;
        fingers_.erase(at);
        if (!fingers_.empty()) return false;
        e.tfinger.fingerId = touchFinger_;
        return true;
    }
}

} // namespace engine::browser
