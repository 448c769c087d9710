/*
 * Draws the coin icon with the balance beside it, reading the balance afresh at each draw, so a
 * change needs no call here.
 */
#include "screens/hud/o_numCoins.hpp"

#include <string>

#include "startup/state/start_up_vars.hpp"
#include "startup/text/fonts.hpp"

namespace game {

void o_numCoins::onCreate() {
    sprite = world().sprite("spr_numCoins");
    animSpeed = 0;
    frame = 0;
    depth = kDepth;
}

void o_numCoins::onDraw(engine::Draw& d) {
    d.sprite(sprite, 0, x, y);
    const double iconWidth = sprite ? sprite->width : 0;
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(game(), kFontStandard);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Middle);
    // An icon 40 wide at x 10 starts the text at 44; with no sprite the width counts as 0.
    draw_text_outlined(d, x + iconWidth - kTextOverlap, y, "x " + std::to_string(startUpVars(g()).numCoins),
                       engine::colors::white, engine::colors::black);
}

} // namespace game
