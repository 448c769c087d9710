#include "engine/sdl/sdl_input.hpp"

#include <cmath>

namespace engine::sdl {

int gameKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return keys::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return keys::Enter;
    case SDLK_SPACE:
        return keys::Space;
    case SDLK_LEFT:
        return keys::Left;
    case SDLK_UP:
        return keys::Up;
    case SDLK_RIGHT:
        return keys::Right;
    case SDLK_DOWN:
        return keys::Down;
    default:
        break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    return -1;
}

namespace {
// Touches land on whole room pixels: the game reads them as such, and a recorded session then
// replays from its file with exactly the numbers it was played with. A touch on a bar lies
// outside the room; the game clamps it.
InputEvent touchAt(InputEvent::Type type, double wx, double wy, const Letterbox& box) {
    InputEvent ev;
    ev.type = type;
    ev.x = std::floor(box.toRoomX(wx));
    ev.y = std::floor(box.toRoomY(wy));
    return ev;
}
} // namespace

void InputTranslator::press(double wx, double wy, const Letterbox& box, FrameInput& out) {
    if (held_) releaseAway(out); // its release was never seen (it came outside the window)
    held_ = true;
    out.events.push_back(touchAt(InputEvent::Type::TouchDown, wx, wy, box));
}

void InputTranslator::release(double wx, double wy, const Letterbox& box, FrameInput& out) {
    if (!held_) return;
    held_ = false;
    out.events.push_back(touchAt(InputEvent::Type::TouchUp, wx, wy, box));
}

void InputTranslator::releaseAway(FrameInput& out) {
    held_ = false;
    finger_.reset();
    InputEvent ev;
    ev.type = InputEvent::Type::TouchUp;
    ev.x = ev.y = -1; // off the room: nothing is under it
    out.events.push_back(ev);
}

void InputTranslator::move(double wx, double wy, const Letterbox& box, FrameInput& out) {
    InputEvent ev = touchAt(InputEvent::Type::TouchMove, wx, wy, box);
    // Only where the touch is at the next step matters: moves in a row collapse into the last.
    if (!out.events.empty() && out.events.back().type == InputEvent::Type::TouchMove)
        out.events.back() = ev;
    else
        out.events.push_back(ev);
}

WindowAction InputTranslator::handle(const SDL_Event& e, const Letterbox& box, int windowW, int windowH,
                                     FrameInput& out) {
    switch (e.type) {
    case SDL_QUIT:
        return WindowAction::Quit;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // What is held is let go while the window is away; coming back, the next click is a
            // new press, not the end of the old one.
            if (held_) releaseAway(out);
            for (int code : keysDown_) {
                InputEvent up;
                up.type = InputEvent::Type::KeyUp;
                up.key = code;
                out.events.push_back(up);
            }
            keysDown_.clear();
            InputEvent ev;
            ev.type = InputEvent::Type::Suspend;
            out.events.push_back(ev);
        }
        return WindowAction::None;
    case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
            return e.key.repeat ? WindowAction::None : WindowAction::ToggleFullscreen;
        if (k == SDLK_F12) return e.key.repeat ? WindowAction::None : WindowAction::Screenshot;
        const int code = gameKey(k);
        if (e.key.repeat || code < 0 || !keysDown_.insert(code).second) return WindowAction::None;
        InputEvent ev;
        ev.type = InputEvent::Type::KeyDown;
        ev.key = code;
        out.events.push_back(ev);
        return WindowAction::None;
    }
    case SDL_KEYUP: {
        const int code = gameKey(e.key.keysym.sym);
        if (code < 0 || !keysDown_.erase(code)) return WindowAction::None;
        InputEvent ev;
        ev.type = InputEvent::Type::KeyUp;
        ev.key = code;
        out.events.push_back(ev);
        return WindowAction::None;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send mouse events of their own; the finger events below count.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            press(e.button.x, e.button.y, box, out);
        return WindowAction::None;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_)
            release(e.button.x, e.button.y, box, out);
        return WindowAction::None;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_) move(e.motion.x, e.motion.y, box, out);
        return WindowAction::None;
    case SDL_FINGERDOWN:
        if (!finger_ && !held_) {
            press(e.tfinger.x * windowW, e.tfinger.y * windowH, box, out);
            finger_ = e.tfinger.fingerId;
        }
        return WindowAction::None;
    case SDL_FINGERMOTION:
        if (finger_ && *finger_ == e.tfinger.fingerId)
            move(e.tfinger.x * windowW, e.tfinger.y * windowH, box, out);
        return WindowAction::None;
    case SDL_FINGERUP:
        if (finger_ && *finger_ == e.tfinger.fingerId) {
            finger_.reset();
            release(e.tfinger.x * windowW, e.tfinger.y * windowH, box, out);
        }
        return WindowAction::None;
    default:
        return WindowAction::None;
    }
}

} // namespace engine::sdl
