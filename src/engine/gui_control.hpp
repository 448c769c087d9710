#pragma once
// The base of the GUI controls that rooms place: a named box at (x, y) (its top-left corner) of
// `width` × `height`, that takes taps on its box and notifies an object type of them.
//
// A tap is a touch pressed on the box and released on it, while the control is visible and
// enabled. Notifying runs user event 0 of every live instance of the chosen type (derived types
// included). A notified instance that also derives from GuiListener can ask, inside that event,
// which control sent it (its name, a checkbox's state).
//
// Controls draw in their own draw event and leave the drawing state (colour, alpha, font,
// alignment) as they found it.
#include <string>
#include <utility>

#include "engine/draw.hpp"
#include "engine/geometry.hpp"
#include "engine/instance.hpp"
#include "engine/tween.hpp"
#include "engine/type_info.hpp"

namespace engine {

class GuiControl;

// Mix into an object type that wants to know which control notified it.
class GuiListener {
public:
    virtual ~GuiListener() = default;
    // The control whose notification is being handled; nullptr outside a notification.
    const GuiControl* guiSender() const { return sender_; }

private:
    friend class GuiControl;
    const GuiControl* sender_ = nullptr;
};

// A pulsing size animation. One full pulse takes `period` frames: the size grows to
// 1 + `amount` and comes back to 1, the phase shaped by `phaseEase`. In jello form the height
// swings the other way at the same time (to 1 - `amount`). Stopped, the scale is 1 and the next
// start begins a fresh pulse.
struct Pulse {
    enum class Form { Plain, Jello };
    Form form = Form::Plain;
    double amount = 0;  // fraction of the control's size
    double period = 30; // frames per full pulse
    Ease phaseEase = Ease::Linear;
    bool on = false;

    void step();
    void stop() { on = false, t = 0; }
    // Scale factors of width and height now.
    std::pair<double, double> scales() const;
    double t = 0; // frames into the current pulse
};

class GuiControl : public Instance {
    OVRA_OBJECT(GuiControl, Instance)
public:
    std::string name;
    double width = 0, height = 0;
    bool enabled = true;

    Rect box() const { return {x, y, x + width, y + height}; }
    double centreX() const { return x + width / 2; }
    double centreY() const { return y + height / 2; }
    bool hovered() const; // the pointer is over the box
    bool pressed() const { return pressed_; }

    // Which object type hears of taps (user event 0); nullptr = none.
    template <class T> void notifyTo() { notifyType = T::staticType(); }
    const TypeInfo* notifyType = nullptr;
    // Runs user event 0 of every live instance of notifyType, with this control as the sender.
    void notify();

    void onGlobalTouchPressed(double px, double py) override;
    void onGlobalTouchReleased(double px, double py) override;
    void describe(nlohmann::ordered_json& out) const override;

protected:
    // A tap on the control; the default notifies.
    virtual void onTap() { notify(); }

private:
    bool pressed_ = false;
};

} // namespace engine
