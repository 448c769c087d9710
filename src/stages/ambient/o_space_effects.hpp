#pragma once
// Outer Space's sparkles: every ten to seventeen seconds, about every other time, a coloured
// glint (a ring, a spark, a flare or a burst) far behind the play.
#include "startup/game.hpp"

namespace game {

class o_space_effects : public GameObject {
    OVRA_OBJECT(o_space_effects, GameObject)
public:
    static constexpr int kSparkle = 0; // alarm 0: 100 or 150 frames in, then every 300 or 500

    void onCreate() override;
    void onAlarm(int n) override;
};

} // namespace game
