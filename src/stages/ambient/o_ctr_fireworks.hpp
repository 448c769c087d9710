#pragma once
// Outer Space's pale star bursts: every 17 or 33 seconds, five bursts at once, white to grey.
#include "startup/game.hpp"

namespace game {

class o_ctr_fireworks : public GameObject {
    OVRA_OBJECT(o_ctr_fireworks, GameObject)
public:
    static constexpr int kBurst = 0; // alarm 0: 50 frames in, then every 500 or 1000
    static constexpr int kBursts = 5;

    void onCreate() override;
    void onAlarm(int n) override;
};

} // namespace game
