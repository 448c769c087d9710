/*
 * Passes user event 0 on to the level select, unless levelPanelLocked holds it back; other event
 * numbers go no further than the base button.
 */
#include "screens/panels/o_levels.hpp"

#include "startup/rooms.hpp"

namespace game {

void o_levels::onCreate() {
    o_button::onCreate();
    pickSprite("spr_level_selection", "spr_level_sel_small");
}

void o_levels::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0 || levelPanelLocked(game())) return;
    if (g().use_GA_Tracking == 1) world().services().analyticsScreen("Levels Screen");
    goToLevelSelect(game());
}

} // namespace game
