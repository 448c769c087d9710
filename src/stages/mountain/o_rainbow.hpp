#pragma once
// Mountain Village's rainbow, far behind the clouds. It shows itself only when the weather calls
// it (every 15 obstacles, most times), which fades it in and out; until the first time it is not
// seen at all.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_rainbow : public SceneryActor {
    OVRA_OBJECT(o_rainbow, SceneryActor)
public:
    static constexpr double kFirstAlpha = 0.2; // how faint it shows when first called
    void onCreate() override;
};

} // namespace game
