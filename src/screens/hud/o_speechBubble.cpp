/*
 * Runs a bubble with two states, held in `highlight`: user event 0 turns it on and a touch
 * elsewhere turns it off. Both move the depth relative to start_depth, and onDraw reads the flag
 * to choose the picture and whether to draw the text box.
 */
#include "screens/hud/o_speechBubble.hpp"

#include "screens/hud/hud.hpp"
#include "startup/text/fonts.hpp"

namespace game {

void o_speechBubble::onCreate() {
    o_button::onCreate();
    if (!sprite) sprite = world().sprite("spr_speechBubble");
    popup_width = world().roomWidth() * 0.66;
    popup_padding = 10;
    text.clear();
    draw_below = 0;
    font = kFontSpeech;
    font_color = engine::colors::white;
    bak_color = engine::Color{128, 0, 0};
    highlight = 0;
    // Taken after o_button::onCreate(), so a depth set there is the one restored later.
    start_depth = depth;
}

// Its action: highlighted, one layer to the front.
void o_speechBubble::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    highlight = 1;
    // Counted from start_depth, not from the current depth, so repeated taps don't creep forward:
    // from 5 it stays at 4.
    depth = start_depth - 1;
}

void o_speechBubble::onGlobalTouchPressed(double px, double py) {
    if (world().touchOnRoom() && bbox().contains(px, py)) return; // a touch beside the room is not on it
    highlight = 0;
    depth = start_depth;
}

void o_speechBubble::onDraw(engine::Draw& d) {
    d.spriteExt(sprite, highlight == 1 ? 1 : 0, x, y, xscale, yscale, angle, blend, alpha);
    if (highlight != 1) return;
    // draw_messagebox leaves font_color set, so the guard gives back the colour and font from
    // before.
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColor | engine::DrawStateGuard::kFont);
    sSetFont(game(), font);
    d.setColor(font_color);
    draw_messagebox(d, game(), text, popup_width, popup_padding, this, bak_color, draw_below != 0);
}

void o_speechBubble::describe(nlohmann::ordered_json& out) const {
    out["text"] = text;
    out["popup_width"] = popup_width;
    out["popup_padding"] = popup_padding;
    out["draw_below"] = draw_below;
    out["font"] = font;
    out["highlight"] = highlight;
    out["start_depth"] = start_depth;
}

} // namespace game
