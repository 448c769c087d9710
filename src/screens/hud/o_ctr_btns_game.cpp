/*
 * Clears each back button's visible flag, which also blocks its touches.
 */
#include "screens/hud/o_ctr_btns_game.hpp"

#include "screens/hud/o_back_main.hpp"

namespace game {

void o_ctr_btns_game::onRoomStart() {
    game().forEach<o_back_main>([](o_back_main& b) { b.visible = false; });
}

} // namespace game
