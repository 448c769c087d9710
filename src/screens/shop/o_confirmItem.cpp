#include "screens/shop/o_confirmItem.hpp"

#include "screens/shop/o_cancel.hpp"
#include "screens/shop/o_confirm.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

void o_confirmItem::onCreate() {
    sprite = world().sprite("spr_confirmItem");
    animSpeed = 0;
    depth = kDepth;
    o_confirm& yes = game().create<o_confirm>(x + kYesDx, y + kButtonDy);
    o_cancel& no = game().create<o_cancel>(x + kNoDx, y + kButtonDy);
    yes.depth = no.depth = depth - 1;
    conf = yes.id();
    cancel = no.id();
}

void o_confirmItem::onDraw(engine::Draw& d) {
    d.spriteExt(sprite, 0, x, y, 1, 1, 0, blend, alpha);
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(world(), startUpVars(g()).fontGameSmall);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::white);
    d.text(x + kTextDx, y + kTextDy, sGetText(startUpVars(g()).lang, 7));
}

void o_confirmItem::onDestroy() {
    if (engine::Instance* yes = world().find(conf)) yes->destroy();
    if (engine::Instance* no = world().find(cancel)) no->destroy();
}

void o_confirmItem::describe(nlohmann::ordered_json& out) const {
    out["conf"] = conf;
    out["cancel"] = cancel;
}

} // namespace game
