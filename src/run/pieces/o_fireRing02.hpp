#pragma once
// The bottom half of a fire ring: the arc below the hole; its reference point is the ring's centre.
#include "run/pieces/o_fireRing.hpp"

namespace game {

class o_fireRing02 : public o_fireRing {
    OVRA_OBJECT(o_fireRing02, o_fireRing)

protected:
    const char* imageName() const override { return "spr_fireUp"; }
};

} // namespace game
