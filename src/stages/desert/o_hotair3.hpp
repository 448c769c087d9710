#pragma once
// The smallest, farthest of Desert Town's hot-air balloons: it only bobs, at the pace its creator gives.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_hotair3 : public SceneryActor {
    OVRA_OBJECT(o_hotair3, SceneryActor)
public:
    void onCreate() override;
};

} // namespace game
