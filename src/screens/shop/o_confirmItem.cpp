/*
 * Draws the purchase question over the dimmed room and owns its two buttons. onCreate() makes the
 * buttons and keeps their ids, and onDestroy() removes them, so whoever closes the window need
 * only destroy it. The name, price and picture are filled in after creation, so onCreate() must
 * not rely on them.
 */
#include "screens/shop/o_confirmItem.hpp"

#include "screens/shop/o_cancel.hpp"
#include "screens/shop/o_confirm.hpp"
#include "screens/shop/o_itemUI.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

void o_confirmItem::onCreate() {
    sprite = world().sprite("spr_confirmItem");
    animSpeed = 0;
    depth = kDepth;
    o_confirm& yes = game().create<o_confirm>(x + kYesDx, y + kButtonDy);
    o_cancel& no = game().create<o_cancel>(x + kNoDx, y + kButtonDy);
    // A lower depth lies further in front: at -101 the buttons stay above the card and the
    // dimming, which are drawn at -100.
    yes.depth = no.depth = depth - 1;
    conf = yes.id();
    cancel = no.id();
}

void o_confirmItem::onDraw(engine::Draw& d) {
    // The shop dims behind the question, so what the card covers reads as behind it.
    const double wasAlpha = d.alpha();
    d.setColor(engine::Color{14, 30, 60});
    d.setAlpha(0.45);
    d.rect(0, 0, world().roomWidth(), world().roomHeight(), false);
    // Put back at once, so that 0.45 applies to the dimming alone.
    d.setAlpha(wasAlpha);
    d.spriteExt(sprite, 0, x, y, 1, 1, 0, blend, alpha);
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    const double cx = x + kCentreDx;
    d.setValign(engine::VAlign::Middle);
    d.setHalign(engine::HAlign::Center);
    d.setColor(engine::colors::white);
    sSetFont(world(), startUpCommonVars(g()).fontGameSmall);
    d.text(cx, y + kQuestionDy, sGetText(startUpCommonVars(g()).lang, 7));
    sSetFont(game(), kFontStandard);
    draw_text_outlined(d, cx, y + kNameDy, oneLine(itemName), engine::colors::white, engine::colors::black);
    // The picture stays null when the item's character is unknown; the rest of the card is drawn
    // all the same.
    if (picture) d.spriteExt(picture, 0, cx, y + kPictureDy, kPictureScale, kPictureScale, 0, blend, alpha);
    // The price on its dark strip, its coin before it, the pair centred on the card.
    const std::string figure = std::to_string(price);
    const engine::Sprite coin = world().sprite("spr_numCoins");
    const double coinW = coin ? coin->width : 0, gap = 6;
    // Measured in the font set above, so the font must be chosen first. A coin 20 wide and a
    // figure 34 wide make 60 with the gap, so the pair starts 30 left of the middle.
    const double left = cx - (coinW + gap + world().measure().lineWidth(d.font(), figure)) / 2;
    // A sprite is placed by its origin. Adding the origin's offsets puts the coin's left edge at
    // left and its middle on the price's line.
    if (coin) d.sprite(coin, 0, left + coin->originX, y + kPriceDy - coin->height / 2.0 + coin->originY);
    d.setHalign(engine::HAlign::Left);
    draw_text_outlined(d, left + coinW + gap, y + kPriceDy, figure, engine::colors::yellow,
                       engine::colors::black);
}

void o_confirmItem::onDestroy() {
    // Looked up by id, since a button may already be gone by now.
    if (engine::Instance* yes = world().find(conf)) yes->destroy();
    if (engine::Instance* no = world().find(cancel)) no->destroy();
}

void o_confirmItem::describe(nlohmann::ordered_json& out) const {
    out["conf"] = conf;
    out["cancel"] = cancel;
    out["itemName"] = itemName;
    out["price"] = price;
}

} // namespace game
