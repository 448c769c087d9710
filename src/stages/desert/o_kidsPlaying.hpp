#pragma once
// Children playing on the dune: their game runs forward and then, every five seconds, the other
// way, each time at a new pace.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_kidsPlaying : public SceneryActor {
    OVRA_OBJECT(o_kidsPlaying, SceneryActor)
public:
    static constexpr int kTurn = 0; // alarm 0, every five seconds

    void onCreate() override;
    void onAlarm(int n) override;

private:
    double pace() const { return chance().real(0.1, 0.3); }
};

} // namespace game
