#pragma once
// A far hot-air balloon of Desert Town that bobs on and on, at the pace its creator gives.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_hotair2 : public SceneryActor {
    OVRA_OBJECT(o_hotair2, SceneryActor)
public:
    void onCreate() override;
};

} // namespace game
