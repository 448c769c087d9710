/*
 * Takes its picture on creation and, on user event 0, gives showOnlineBoard the screen to open on
 * a desktop and the service call for elsewhere.
 */
#include "screens/buttons/o_leaderboard.hpp"

#include "screens/buttons/online_board.hpp"

namespace game {

void o_leaderboard::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_leaderboard");
}

void o_leaderboard::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    showOnlineBoard(game(), rm_leaderboard(), [](engine::Services& s) { s.leaderboardShow(); });
}

} // namespace game
