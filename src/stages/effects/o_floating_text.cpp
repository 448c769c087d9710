#include "stages/effects/o_floating_text.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

void o_floating_text::onCreate() {
    depth = kDepth;
}

void o_floating_text::onUserEvent(int n) {
    if (n != 0) return;
    showText = 1;
    alarm[0] = timeShown;
}

void o_floating_text::onAlarm(int n) {
    if (n != 0) return;
    showText = 0;
    textShown = 1;
}

// White, left- and top-aligned, in the small game font: the texts of the play are white, and a
// text placed beside the thing it speaks of must not follow whatever alignment was drawn last.
void o_floating_text::onDraw(engine::Draw& d) {
    if (showText != 1) return;
    d.setFont(startUpCommonVars(g()).fontGameSmall);
    d.setColor(engine::colors::white);
    d.setAlpha(1);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    if (!text1.empty()) d.text(xPos, yPos, text1);
    if (!text2.empty()) d.text(xPos, yPos + kLineGap, text2);
}

void o_floating_text::describe(nlohmann::ordered_json& out) const {
    out["text1"] = text1;
    out["text2"] = text2;
    out["xPos"] = xPos;
    out["yPos"] = yPos;
    out["timeShown"] = timeShown;
    out["showText"] = showText;
    out["textShown"] = textShown;
}

} // namespace game
