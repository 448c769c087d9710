/*
 * Shows the settings picture and, on user event 0, switches to the settings room directly with
 * gotoRoom.
 */
#include "screens/buttons/o_settings.hpp"

#include "startup/rooms.hpp"

namespace game {

void o_settings::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_settings");
}

void o_settings::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    world().gotoRoom(rm_settings());
}

} // namespace game
