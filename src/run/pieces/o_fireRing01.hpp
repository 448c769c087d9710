#pragma once
// The top half of a fire ring: the arc above the hole; its reference point is the ring's centre.
#include "run/pieces/o_fireRing.hpp"

namespace game {

class o_fireRing01 : public o_fireRing {
    OVRA_OBJECT(o_fireRing01, o_fireRing)

protected:
    const char* imageName() const override { return "spr_fireDown"; }
};

} // namespace game
