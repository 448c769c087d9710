#pragma once
// A grazing animal of Mountain Village's meadow: it stands still for 50 to 300 frames, plays its
// animation once (a toss of the head, a swish of the tail), and stands still again.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class GrazingAnimal : public SceneryActor {
    OVRA_OBJECT(GrazingAnimal, SceneryActor)
public:
    static constexpr int kRestEnd = 0; // alarm 0
    static constexpr double kAnimSpeed = 0.2;

    void onCreate() override;
    void onAlarm(int n) override;
    void onAnimationEnd() override;

protected:
    void rest();
};

} // namespace game
