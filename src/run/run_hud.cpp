/*
 * Lays out the HUD from the room's own size, so width and height must be set before the call: a
 * width of 480 centres the score on x = 240.
 */
#include "run/run_hud.hpp"

#include "run/help/o_Help.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/o_ctr_btns_game.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/hud/score_display.hpp"

namespace game {

void placeRunHud(engine::RoomDef& room) {
    const double w = room.width, h = room.height;
    room.place<o_scoreDisplay>(w / 2 - o_scoreDisplay::kWidth / 2, 10);
    room.place<o_ctr_btns_game>(0, 0);
    room.place<obj_pause>(w - obj_pause::kMargin, obj_pause::kMargin);
    room.place<o_back_main>(w / 2, h - o_back_main::kBottomGap);
    room.place<o_Help>(0, 0);
}

} // namespace game
