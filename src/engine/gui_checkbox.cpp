/*
 * Draws a tick box with its label and flips its state on a tap. Taps count on the whole width by
 * height area, so the label responds only as far as the width reaches over it.
 */
#include "engine/gui_checkbox.hpp"

#include <algorithm>

namespace engine {

void GuiCheckbox::onTap() {
    checked = !checked;
    notify();
}

void GuiCheckbox::onDraw(Draw& d) {
    DrawStateGuard guard(d);
    // A width of 0 leaves the side equal to the height; a positive width below the height shrinks
    // the square, which stays centred vertically.
    const double side = std::min(height, width > 0 ? width : height);
    const double bx = x, by = y + (height - side) / 2;
    d.setAlpha(alpha);
    d.setColor(boxColor);
    d.rect(bx, by, bx + side, by + side, true);
    if (checked) {
        const double lw = std::max(2.0, side / 8);
        d.setColor(tickColor);
        d.line(bx + side * 0.2, by + side * 0.55, bx + side * 0.42, by + side * 0.78, lw);
        d.line(bx + side * 0.42, by + side * 0.78, bx + side * 0.82, by + side * 0.22, lw);
    }
    if (!label.empty() && font) {
        d.setFont(font);
        d.setColor(textColor);
        d.setHalign(HAlign::Left);
        d.setValign(VAlign::Middle);
        d.text(bx + side + side / 2, y + height / 2, label);
    }
}

void GuiCheckbox::describe(nlohmann::ordered_json& out) const {
    GuiControl::describe(out);
    out["checked"] = checked;
    out["label"] = label;
}

} // namespace engine
