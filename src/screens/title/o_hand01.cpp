#include "screens/title/o_hand01.hpp"

#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

void o_hand01::onCreate() {
    sprite = world().sprite("spr_hand");
    animSpeed = 0.1;
    depth = kDepth;
}

// Drawn only while shown: a hidden hand draws neither itself nor the hint.
void o_hand01::onDraw(engine::Draw& d) {
    GameObject::onDraw(d);
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(game(), kFontStandard);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    draw_text_outlined(d, x + kTextDx, y + kTextDy, sGetText(startUpCommonVars(g()).lang, 9),
                       engine::colors::white, engine::colors::black);
}

} // namespace game
