/*
 * Starts the current level again: a tap saves it as the selected level, then enters the game room.
 * While the level panel is locked, the tap does nothing more than the base button's own handling.
 */
#include "screens/panels/o_restart.hpp"

#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/store.hpp"

namespace game {

void o_restart::onCreate() {
    o_button::onCreate();
    pickSprite("spr_restart", "spr_restart_small");
}

void o_restart::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0 || levelPanelLocked(game())) return;
    if (const o_Level* level = runVars(g()).currLevel) saveSelLevel(game(), level->eLevel);
    world().gotoRoom(rm_game());
}

} // namespace game
