/*
 * Draws a text link and reports its click in one call: draw_url measures the text, gets its box
 * from linkBox and tests the pointer against it.
 */
#include "screens/credits/draw_url.hpp"

namespace game {

engine::Rect linkBox(double x, double y, double w, double h, engine::HAlign halign, engine::VAlign valign) {
    double left = x, top = y;
    // With x = 100 and w = 40, Center gives left = 80 and Right gives 60, while Left keeps 100.
    if (halign == engine::HAlign::Center) left = x - w / 2;
    if (halign == engine::HAlign::Right) left = x - w;
    if (valign == engine::VAlign::Middle) top = y - h / 2;
    if (valign == engine::VAlign::Bottom) top = y - h;
    return {left, top, left + w, top + h};
}

bool draw_url(engine::Draw& d, std::string_view text, double x, double y, engine::HAlign halign,
              engine::VAlign valign, double pointerX, double pointerY, bool releasedNow) {
    d.setColor(kLinkColor);
    // The size comes from the font current in d, so the caller must set the font first.
    const engine::Rect box = linkBox(x, y, d.textWidth(text), d.textHeight(text), halign, valign);
    if (box.contains(pointerX, pointerY)) {
        d.setColor(kLinkHoverColor);
        if (releasedNow) return true;
    }
    d.setHalign(halign);
    d.setValign(valign);
    d.text(x, y, text);
    return false;
}

} // namespace game
