/*
 * Draws image 1 of the box sprite when checked and image 0 otherwise, with the label beside it,
 * and has its changes reported to o_ctr_settings.
 */
#include "screens/settings/o_settingsCheckbox.hpp"

#include "screens/settings/o_ctr_settings.hpp"
#include "startup/text/fonts.hpp"

namespace game {

void o_settingsCheckbox::onCreate() {
    width = kWidth;
    height = kBoxSize;
    sprite = world().sprite("spr_checkbox");
    animSpeed = 0;
    font = static_cast<Game&>(world()).fonts().drawn(kFontStandard);
    notifyTo<o_ctr_settings>();
}

void o_settingsCheckbox::onDraw(engine::Draw& d) {
    engine::DrawStateGuard guard(d);
    d.sprite(sprite, checked ? 1 : 0, x, y);
    if (label.empty()) return;
    d.setFont(font);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Middle);
    // The label starts at x + 50 (box 36 plus a gap of 14) and is centred on the middle of the
    // box, y + 18.
    draw_text_outlined(d, x + kBoxSize + 14, y + kBoxSize / 2, label, engine::colors::white,
                       engine::Color{30, 60, 110});
}

} // namespace game
