/*
 * Turns a tap into a run of the following level, by saving that level as the selected one and then
 * entering the game room. The panel must set nextLevelAvailable after creation, since the button
 * starts out refusing taps.
 */
#include "screens/panels/o_nextLevel.hpp"

#include "screens/hud/o_back_main.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/store.hpp"

namespace game {

void o_nextLevel::onCreate() {
    o_button::onCreate();
    nextLevelAvailable = 0;
    pickSprite("spr_nextLevel", "spr_nextLevel_small");
}

void o_nextLevel::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0 || levelPanelLocked(game()) || nextLevelAvailable == 0) return;
    RunVars& s = runVars(g());
    if (const o_Level* level = s.currLevel) {
        const int i = getLevelFromEnum(level->eLevel);
        // After the last level, or with no current level, nothing is saved and the room change
        // below goes ahead with the selection as it stands.
        if (i >= 0 && i + 1 < kLevelCount) {
            const o_Level* next = levelTableVars(g()).Levels[static_cast<std::size_t>(i + 1)];
            // A locked next level keeps the player on the panel, with the back-to-menu button.
            if (!next || next->levelUnlocked == 0) return;
            // Saved before the room change, so the new run finds this level selected.
            saveSelLevel(game(), next->eLevel);
        }
    }
    game().forEach<o_back_main>([](o_back_main& b) { b.visible = false; });
    world().gotoRoom(rm_game());
}

void o_nextLevel::describe(nlohmann::ordered_json& out) const {
    out["nextLevelAvailable"] = nextLevelAvailable;
}

} // namespace game
