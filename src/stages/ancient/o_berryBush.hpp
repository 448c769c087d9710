#pragma once
// The berry bush on Ancient City's near bank: it stirs once in a slow play and then keeps still.
#include "stages/scenery/plays_once.hpp"

namespace game {

class o_berryBush : public PlaysOnce {
    OVRA_OBJECT(o_berryBush, PlaysOnce)
public:
    void onCreate() override;
};

} // namespace game
