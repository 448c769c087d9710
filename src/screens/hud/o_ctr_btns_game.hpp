#pragma once
// The game room's button controller: the back-to-menu button starts every run hidden.
#include "startup/game.hpp"

namespace game {

class o_ctr_btns_game : public GameObject {
    OVRA_OBJECT(o_ctr_btns_game, GameObject)
public:
    o_ctr_btns_game() { visible = false; }
    // At room start, so the button is found wherever the room places it.
    void onRoomStart() override;
};

} // namespace game
