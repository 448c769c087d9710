/*
 * Builds the level table wherever it is created, and acts as a screen controller only in the level
 * select room.
 */
#include "screens/levels/o_ctr_levels.hpp"

#include "screens/levels/level_select.hpp"
#include "startup/levels/level_table.hpp"
#include "startup/rooms.hpp"

namespace game {

void o_ctr_levels::onCreate() {
    buildLevelTable(game());
    // The tiles read the table, so it has to be built first.
    if (inLevelSelect()) layOutLevelTiles(game());
}

bool o_ctr_levels::inLevelSelect() const {
    return world().room() == &rm_levels();
}

void o_ctr_levels::onKeyPressed(int key) {
    if (key == engine::keys::Back && inLevelSelect()) world().gotoRoom(rm_start());
}

void o_ctr_levels::onDraw(engine::Draw& d) {
    if (inLevelSelect()) drawLevelSelectTitle(game(), d);
}

} // namespace game
