#pragma once
// A mother and her child strolling along the far bank to the temple: at the end of their walk
// they are out of sight for 5 to 20 seconds, then they set out again from the same place.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_motherKid : public SceneryActor {
    OVRA_OBJECT(o_motherKid, SceneryActor)
public:
    static constexpr int kBack = 0; // alarm 0: they set out again

    void onCreate() override;
    void onAnimationEnd() override;
    void onAlarm(int n) override;

private:
    double pace() const { return chance().real(0.1, 0.3); }
};

} // namespace game
