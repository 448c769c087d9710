/*
 * On user event 0, asks the services for the platform, looks up the store page for it and opens
 * that page.
 */
#include "screens/buttons/o_rate.hpp"

#include "screens/web_addresses.hpp"

namespace game {

void o_rate::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_rate");
}

void o_rate::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    world().services().openUrl(storePage(world().services().platform()));
}

} // namespace game
