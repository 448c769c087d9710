#pragma once
// Arena's bottom piece: the same sword standing below, pointing up; a static image like the top one.
#include "run/pieces/o_arenaSword01.hpp"

namespace game {

class o_arenaSword02 : public o_arenaSword01 {
    OVRA_OBJECT(o_arenaSword02, o_arenaSword01)

protected:
    const char* imageName() const override { return "spr_arenaSwordUp"; }
};

} // namespace game
