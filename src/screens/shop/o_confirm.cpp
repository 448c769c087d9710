/*
 * Passes a tap on to the shop controller's buy, which also closes the window this button belongs
 * to.
 */
#include "screens/shop/o_confirm.hpp"

#include "screens/shop/o_ctr_shop.hpp"

namespace game {

void o_confirm::onCreate() {
    sprite = world().sprite("spr_confirm");
    animSpeed = 0;
}

void o_confirm::onTouchReleased(double, double) {
    if (!visible) return;
    if (o_ctr_shop* shop = game().first<o_ctr_shop>()) shop->buy();
}

} // namespace game
