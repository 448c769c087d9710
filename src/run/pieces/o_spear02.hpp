#pragma once
// Ancient City's bottom piece: a spear standing below.
#include "run/pieces/o_spearParent.hpp"

namespace game {

class o_spear02 : public o_spearParent {
    OVRA_OBJECT(o_spear02, o_spearParent)

protected:
    const char* imageName() const override { return "spr_spearUp"; }
};

} // namespace game
