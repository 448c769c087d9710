#pragma once
// The sailing ship by Ancient City's left bank, rocking on the river on and on.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_ship01 : public SceneryActor {
    OVRA_OBJECT(o_ship01, SceneryActor)
public:
    static constexpr double kAnimSpeed = 0.2;
    void onCreate() override;
};

} // namespace game
