/*
 * Picks its picture by room and calls goToShop on user event 0.
 */
#include "screens/buttons/o_shop.hpp"

#include "startup/rooms.hpp"

namespace game {

void o_shop::onCreate() {
    o_button::onCreate();
    pickSprite("spr_shop", "spr_shop_small");
}

void o_shop::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    goToShop(game());
}

} // namespace game
