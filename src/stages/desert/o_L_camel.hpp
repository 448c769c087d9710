#pragma once
// The camel that comes in from the left of the dune. Its walk is a single long play; it is gone at
// the end of it or once it has left the room, if the stage controller has not taken it first.
#include "stages/desert/desert_camel.hpp"

namespace game {

class o_L_camel : public DesertCamel {
    OVRA_OBJECT(o_L_camel, DesertCamel)
public:
    void onCreate() override;
    void onAnimationEnd() override;
    void onOutsideRoom() override;
};

} // namespace game
