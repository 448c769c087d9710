/*
 * Picks its picture by room and opens the level select on user event 0, unless levelPanelLocked
 * reports a counting panel.
 */
#include "screens/buttons/o_levels.hpp"

#include "startup/rooms.hpp"

namespace game {

void o_levels::onCreate() {
    o_button::onCreate();
    pickSprite("spr_level_selection", "spr_level_sel_small");
}

void o_levels::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    if (levelPanelLocked(game())) return;
    goToLevelSelect(game());
}

} // namespace game
