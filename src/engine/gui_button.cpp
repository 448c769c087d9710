/*
 * Draws a button in layers, back, picture, then text, all scaled about the box's centre by the
 * pulse and the hover growth. Tapping and hovering still test the unscaled box, so the touch area
 * does not move with the animation.
 */
#include "engine/gui_button.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr double kHoverGrow = 1.05;

Color brighter(Color c) {
    // The sum is an int capped at 255, so 230 becomes 255 and does not wrap round.
    auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + 40)); };
    return {up(c.r), up(c.g), up(c.b)};
}
} // namespace

void GuiButton::setAnimating(bool on) {
    // Starting a pulse that is already running keeps its phase; only stop() rewinds it.
    if (on)
        pulse.on = true;
    else
        pulse.stop();
}

void GuiButton::onTap() {
    if (toggle) toggled = !toggled;
    notify();
}

void GuiButton::onDraw(Draw& d) {
    DrawStateGuard guard(d);
    auto [sx, sy] = pulse.scales();
    const bool hot = hoverEffect && hovered();
    if (hot) sx *= kHoverGrow, sy *= kHoverGrow;
    const double cx = centreX(), cy = centreY();
    const double w = width * sx, h = height * sy;

    if (fillBack || (toggle && toggled)) {
        d.setColor(hot ? brighter(backColor) : backColor);
        // A toggled button without a filled back gets one at half opacity as its mark.
        d.setAlpha(alpha * (toggle && toggled && !fillBack ? 0.5 : 1));
        d.rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, false);
    }
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        // A stretched 32-pixel picture in a 64-pixel box gets a factor of 2; unstretched, it takes
        // just the pulse and hover scale. Either way xscale multiplies the result.
        const double xs = (stretch ? w / sprite->width : sx) * xscale;
        const double ys = (stretch ? h / sprite->height : sy) * yscale;
        // Centre the picture on the box whatever its origin.
        const double px = cx + (sprite->originX - sprite->width / 2) * xs;
        const double py = cy + (sprite->originY - sprite->height / 2) * ys;
        d.spriteExt(sprite, frame, px, py, xs, ys, 0, blend, alpha);
    }
    if (!text.empty() && font) {
        d.setFont(font);
        d.setColor(textColor);
        d.setAlpha(alpha);
        d.setHalign(HAlign::Center);
        d.setValign(VAlign::Middle);
        d.textTransformed(cx, cy, text, sx, sy, 0);
    }
}

void GuiButton::describe(nlohmann::ordered_json& out) const {
    GuiControl::describe(out);
    out["text"] = text;
    out["toggled"] = toggled;
    out["animating"] = pulse.on;
}

} // namespace engine
