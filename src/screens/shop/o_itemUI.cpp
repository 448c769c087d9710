/*
 * Runs one sale panel from two linked instances, the item record and the character picture, which
 * are held as ids and looked up again at each use, so a missing one is skipped. User event 0
 * copies the bought state into the frame and puts the picture in place, while drawing, taps and
 * focus read the record directly. A tap that passes the checks is handed to the shop controller;
 * nothing is bought here.
 */
#include "screens/shop/o_itemUI.hpp"

#include <string>

#include "screens/shop/o_character.hpp"
#include "screens/shop/o_ctr_shop.hpp"
#include "screens/shop/o_shopItem.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/text/fonts.hpp"

namespace game {

std::string oneLine(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '#') c = ' ';
    return s;
}

void o_itemUI::onCreate() {
    sprite = world().sprite("spr_itemUI");
    animSpeed = 0;
    frame = 0;
    depth = kDepth;
}

o_shopItem* o_itemUI::item() const {
    return game().find<o_shopItem>(shopItem);
}

void o_itemUI::onUserEvent(int n) {
    if (n != 0) return;
    const o_shopItem* it = item();
    // A missing record shows as for sale, frame 0.
    frame = it && it->bought == 1 ? 1 : 0;
    if (o_character* pic = game().find<o_character>(charObj)) {
        pic->x = x + kPictureDx;
        pic->y = y + kPictureDy;
        pic->inItemPanel = 1;
        pic->alpha = 1;
        pic->depth = depth - 1;
        pic->xscale = pic->yscale = kPictureScale;
        pic->visible = true;
    }
    visible = true;
}

void o_itemUI::onTouchReleased(double, double) {
    o_ctr_shop* shop = game().first<o_ctr_shop>();
    o_shopItem* it = item();
    if (!visible || !shop || !it) return;
    if (shop->confirmWindowOpen == 1 || it->bought == 1) return;
    // A balance equal to the price is enough: at a price of 50, 50 coins go on to the window and
    // 49 get the locked sound.
    if (it->coinsNeeded > startUpVars(g()).numCoins) {
        if (startUpCommonVars(g()).soundEffectsOn == 1) world().audio().play("snd_lockedLevel", 1, false);
        return;
    }
    shop->openConfirmation(*it);
}

void o_itemUI::onDraw(engine::Draw& d) {
    d.spriteExt(sprite, frame, x, y, xscale, yscale, 0, blend, alpha);
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(game(), kFontStandard);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    // The name on one line across the header, narrowed to fit when it is long.
    const std::string name = oneLine(itemName);
    // Measured with the font set above, so the font has to be chosen first. A name 140 wide is
    // drawn at 112 / 140 = 0.8; one of 112 or less keeps scale 1 and is not stretched.
    const double w = world().measure().lineWidth(d.font(), name);
    const double scale = w > kNameWidth ? kNameWidth / w : 1;
    draw_text_outlined(d, x + kNameDx, y + kNameDy, name, engine::colors::white, engine::colors::black,
                       scale);
    if (const o_shopItem* it = item(); it && it->bought == 0)
        draw_text_outlined(d, x + kPriceDx, y + kPriceDy, std::to_string(it->coinsNeeded),
                           engine::colors::yellow, engine::colors::black);
}

// Coins are not checked, so a panel that is too dear still takes the focus and answers a press
// with the locked sound.
bool o_itemUI::canFocus() const {
    const o_shopItem* it = item();
    return visible && it && it->bought == 0;
}

void o_itemUI::describe(nlohmann::ordered_json& out) const {
    out["shopItem"] = shopItem;
    out["charObj"] = charObj;
    out["itemName"] = itemName;
}

} // namespace game
