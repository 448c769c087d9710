#pragma once
// An eagle circling far off between the peaks, two to five rounds, and then gone.
#include "stages/scenery/plays_then_leaves.hpp"

namespace game {

class o_eagle : public PlaysThenLeaves {
    OVRA_OBJECT(o_eagle, PlaysThenLeaves)
public:
    void onCreate() override;
};

} // namespace game
