/*
 * Gives the image button its credits picture and calls goToCredits on user event 0.
 */
#include "screens/buttons/o_credits.hpp"

#include "startup/rooms.hpp"

namespace game {

void o_credits::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_credits");
}

void o_credits::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    goToCredits(game());
}

} // namespace game
