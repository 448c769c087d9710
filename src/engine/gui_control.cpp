#include "engine/gui_control.hpp"

#include <cmath>

#include "engine/world.hpp"

namespace engine {

void Pulse::step() {
    if (!on || period <= 0) return;
    t += 1;
    if (t >= period) t = std::fmod(t, period);
}

std::pair<double, double> Pulse::scales() const {
    if (!on || period <= 0 || amount == 0) return {1, 1};
    const double p = t / period;
    const double there = p < 0.5 ? 2 * p : 2 - 2 * p; // out to the full swing at mid-pulse and back
    const double s = amount * ease(phaseEase, there);
    return form == Form::Jello ? std::pair{1 + s, 1 - s} : std::pair{1 + s, 1 + s};
}

// A touch on the bars beside the room is clamped onto its edge but lies over no control.
bool GuiControl::hovered() const {
    return world().touchOnRoom() && box().contains(world().touchX(), world().touchY());
}

void GuiControl::notify() {
    if (!notifyType) return;
    World& w = world();
    const auto& all = w.instances();
    const std::size_t n = all.size(); // instances made by a handler do not hear of this tap
    for (std::size_t i = 0; i < n; ++i) {
        Instance* p = all[i].get();
        if (!p->alive() || p->frozen || !p->type()->isA(notifyType)) continue;
        auto* listener = dynamic_cast<GuiListener*>(p);
        const GuiControl* before = listener ? listener->sender_ : nullptr;
        if (listener) listener->sender_ = this;
        p->onUserEvent(0);
        if (listener) listener->sender_ = before;
    }
}

void GuiControl::onGlobalTouchPressed(double px, double py) {
    pressed_ = visible && enabled && world().touchOnRoom() && box().contains(px, py);
}

void GuiControl::onGlobalTouchReleased(double px, double py) {
    const bool tap = pressed_ && visible && enabled && world().touchOnRoom() && box().contains(px, py);
    pressed_ = false;
    if (tap) onTap();
}

void GuiControl::describe(nlohmann::ordered_json& out) const {
    out["name"] = name;
    out["width"] = width;
    out["height"] = height;
    out["enabled"] = enabled;
    out["pressed"] = pressed_; // a press held since it went down on the box
}

} // namespace engine
