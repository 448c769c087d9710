#pragma once
// Ancient City's top piece: a spear hanging from above.
#include "run/pieces/o_spearParent.hpp"

namespace game {

class o_spear01 : public o_spearParent {
    OVRA_OBJECT(o_spear01, o_spearParent)

protected:
    const char* imageName() const override { return "spr_spearDown"; }
};

} // namespace game
