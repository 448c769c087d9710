#pragma once
// Ancient City's dolphin: it leaps out of the river once or twice and is gone.
#include "stages/scenery/plays_then_leaves.hpp"

namespace game {

class o_dolphin : public PlaysThenLeaves {
    OVRA_OBJECT(o_dolphin, PlaysThenLeaves)
public:
    static constexpr double kAnimSpeed = 0.2;
    void onCreate() override;
};

} // namespace game
