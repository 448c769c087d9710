#pragma once
// A moored river barge, nearer than the sailing ship; only its image.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_ship02 : public SceneryActor {
    OVRA_OBJECT(o_ship02, SceneryActor)
public:
    void onCreate() override;
};

} // namespace game
