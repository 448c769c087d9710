#pragma once
// Desert Town's flowering tree beside the town; only its image, with its flowers in front of it.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_desert_tree : public SceneryActor {
    OVRA_OBJECT(o_desert_tree, SceneryActor)
public:
    void onCreate() override;
};

} // namespace game
