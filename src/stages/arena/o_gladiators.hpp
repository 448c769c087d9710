#pragma once
// A pair of gladiators sparring on the arena's sand, in bursts of one to four plays with short
// rests. Once in a burst that goes on past its first play, they may kick up a puff of dust.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_gladiators : public PlayBursts {
    OVRA_OBJECT(o_gladiators, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.1, 0.2, 1, 4, 1, 3, 0.2, 0.4};

    o_gladiators();
    void onCreate() override;
    void describe(nlohmann::ordered_json& out) const override;

    int dustDrawn = 0; // 1 once this burst has had its chance of dust

protected:
    explicit o_gladiators(const char* spriteName);
    void playEnded() override;
    void burstStarted() override { dustDrawn = 0; }
};

} // namespace game
