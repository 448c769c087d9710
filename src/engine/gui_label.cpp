/*
 * Draws a text against the edge or centre of its box, over an optional back. The same alignment
 * picks the anchor point and is set on the drawing state, so the two must stay in step:
 * right-aligned at x = 10 and width 100, the text ends at 110.
 */
#include "engine/gui_label.hpp"

namespace engine {

double GuiLabel::anchorX() const {
    switch (halign) {
    case HAlign::Left:
        return x;
    case HAlign::Center:
        return x + width / 2;
    case HAlign::Right:
        return x + width;
    }
    return x;
}

double GuiLabel::anchorY() const {
    switch (valign) {
    case VAlign::Top:
        return y;
    case VAlign::Middle:
        return y + height / 2;
    case VAlign::Bottom:
        return y + height;
    }
    return y;
}

void GuiLabel::onDraw(Draw& d) {
    DrawStateGuard guard(d);
    d.setAlpha(alpha);
    if (fillBack && width > 0 && height > 0) {
        d.setColor(backColor);
        d.rect(x, y, x + width, y + height, false);
    }
    // Tested after the back is drawn, so a label without text can still show its fill.
    if (text.empty() || !font) return;
    d.setFont(font);
    d.setColor(textColor);
    d.setHalign(halign);
    d.setValign(valign);
    d.textExt(anchorX(), anchorY(), text, -1, wrapWidth);
}

void GuiLabel::describe(nlohmann::ordered_json& out) const {
    GuiControl::describe(out);
    out["text"] = text;
}

} // namespace engine
