#pragma once
// The big tree on Mountain Village's meadow; only its image.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_tree : public SceneryActor {
    OVRA_OBJECT(o_tree, SceneryActor)
public:
    void onCreate() override;
};

} // namespace game
