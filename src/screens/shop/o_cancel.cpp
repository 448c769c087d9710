/*
 * Passes a tap on to the shop controller, which closes the window this button belongs to.
 */
#include "screens/shop/o_cancel.hpp"

#include "screens/shop/o_ctr_shop.hpp"

namespace game {

void o_cancel::onCreate() {
    sprite = world().sprite("spr_cancel");
    animSpeed = 0;
}

void o_cancel::onTouchReleased(double, double) {
    if (!visible) return;
    if (o_ctr_shop* shop = game().first<o_ctr_shop>()) shop->closeConfirmation();
}

} // namespace game
