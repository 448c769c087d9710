#pragma once
// A plant that stirs once: it plays its animation a single time, very slowly (0.01 to 0.03 frames
// a step, taking a new pace after five seconds), and then stays on its first frame for good.
// The flowers of Desert Town's tree and Ancient City's berry bush.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class PlaysOnce : public SceneryActor {
    OVRA_OBJECT(PlaysOnce, SceneryActor)
public:
    static constexpr int kNewPace = 0; // alarm 0, five seconds after creation

    void onCreate() override;
    void onAlarm(int n) override;
    void onAnimationEnd() override;
    void describe(nlohmann::ordered_json& out) const override;

    int played = 0; // 1 once its one play is over

protected:
    double pace() const { return chance().real(0.01, 0.03); }
};

} // namespace game
