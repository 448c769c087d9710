/*
 * Turns SDL controller events into presses and releases on one mapper shared by all pads. handle()
 * opens and closes pads as they come and go, and passes over button and axis events from pads it
 * has not opened. Sticks and triggers send analogue values, so each pad remembers their last
 * digital state and only a change reaches the mapper. start() must run first, since it brings up
 * the subsystem that sends these events.
 */
#include "engine/sdl/gamepads.hpp"

#include <optional>

namespace engine::sdl {

namespace {

// How far a stick or trigger must go to count as pressed, and how far back to count as let go:
// the gap keeps a stick resting near the line from flickering.
constexpr int kPressAt = 16000;
constexpr int kReleaseAt = 8000;

// Buttons with no counterpart here give nullopt, and handle() then consumes the event without
// output.
std::optional<PadButton> buttonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Select;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    default:
        return std::nullopt;
    }
}

} // namespace

// A failed start leaves the flag false, so a later call tries again and the destructor does not
// quit a subsystem that never started.
void Gamepads::start() {
    // Pads already plugged in arrive as "added" events once the subsystem is up.
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    // Controllers are closed before the subsystem they belong to is shut down.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Turns an axis into -1, 0 or 1, keeping the old direction between the two thresholds. From rest,
// 12000 does nothing and 17000 presses positive; falling back to 12000 keeps it held, and 7000
// lets it go.
void Gamepads::stick(int& dir, int value, PadButton negative, PadButton positive, FrameInput& out) {
    int now = dir;
    if (value <= -kPressAt)
        now = -1;
    else if (value >= kPressAt)
        now = 1;
    else if (value > -kReleaseAt && value < kReleaseAt)
        now = 0;
    if (now == dir) return;
    // The old direction is released before the new one is pressed, so a stick thrown from 17000 to
    // -17000 in one event never holds both.
    if (dir != 0) mapper_.release(dir < 0 ? negative : positive, out);
    if (now != 0) mapper_.press(now < 0 ? negative : positive, out);
    dir = now;
}

// Same two thresholds as the stick, but one-sided: pressed from 16000 up, released below 8000.
void Gamepads::trigger(bool& held, int value, PadButton b, FrameInput& out) {
    if (!held && value >= kPressAt) {
        held = true;
        mapper_.press(b, out);
    } else if (held && value < kReleaseAt) {
        held = false;
        mapper_.release(b, out);
    }
}

bool Gamepads::handle(const SDL_Event& e, FrameInput& out) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) return true;
        // An "added" event carries a device index, while all later events carry the instance id,
        // so the map is keyed by the latter.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (pads_.count(id))
            SDL_GameControllerClose(c); // already open (it was there at start and announced twice)
        else
            pads_[id].controller = c;
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(e.cdevice.which);
        if (it == pads_.end()) return true;
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
        // Tells the mapper after the pad is gone, because a pulled pad sends no more button events
        // through this map to end what it held.
        mapper_.removed(out);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // The map holds opened pads only, so events from any other device are consumed without
        // effect.
        if (!pads_.count(e.cbutton.which)) return true;
        const auto b = buttonOf(e.cbutton.button);
        if (!b) return true;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            mapper_.press(*b, out);
        else
            mapper_.release(*b, out);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto it = pads_.find(e.caxis.which);
        if (it == pads_.end()) return true;
        Pad& p = it->second;
        const int v = e.caxis.value;
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stick(p.stickX, v, PadButton::DpadLeft, PadButton::DpadRight, out);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's vertical axis grows downward, so negative values mean up.
            stick(p.stickY, v, PadButton::DpadUp, PadButton::DpadDown, out);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            trigger(p.leftTrigger, v, PadButton::LeftTrigger, out);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            trigger(p.rightTrigger, v, PadButton::RightTrigger, out);
            break;
        default:
            break;
        }
        return true;
    }
    default:
        // Not a pad event: the caller may still handle it.
        return false;
    }
}

} // namespace engine::sdl
