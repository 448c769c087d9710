#pragma once
// The nearest of Desert Town's hot-air balloons: in one very slow play it rises away into the sky
// and is gone; its creator gives the pace.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_hotair : public SceneryActor {
    OVRA_OBJECT(o_hotair, SceneryActor)
public:
    void onCreate() override;
    void onAnimationEnd() override;
};

} // namespace game
