#pragma once
// The base of a window that asks the player a question and waits for the answer (leaving the
// game?): while one is open, the buttons behind it take no taps and the keyboard reaches only
// the window's own answers.
#include "startup/game.hpp"

namespace game {

class o_modal : public GameObject {
    OVRA_OBJECT(o_modal, GameObject)
};

} // namespace game
