/*
 * Takes its picture on creation and, on user event 0, gives showOnlineBoard the screen to open on
 * a desktop and the service call for elsewhere.
 */
#include "screens/buttons/o_achievements.hpp"

#include "screens/buttons/online_board.hpp"

namespace game {

void o_achievements::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_achievements");
}

void o_achievements::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    showOnlineBoard(game(), rm_achievements(), [](engine::Services& s) { s.achievementsShow(); });
}

} // namespace game
