#pragma once
// A banner on the arena's rim, waving on and on.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_flag : public SceneryActor {
    OVRA_OBJECT(o_flag, SceneryActor)
public:
    void onCreate() override;
};

} // namespace game
