#pragma once
// A fish leaping out of the water once, in Ancient City's river and Mountain Village's lake; it is
// gone at the end of its leap. The stage controllers wait while one is in the air.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_fishJumping : public SceneryActor {
    OVRA_OBJECT(o_fishJumping, SceneryActor)
public:
    static constexpr double kAnimSpeed = 0.15;

    void onCreate() override;
    void onAnimationEnd() override;
};

} // namespace game
