#pragma once
// A coin: scrolls in with the columns and gives 5 points, one coin for the run and one for the
// wallet when the balloon touches it. It counts as shown (totalCoins, the star rating's measure)
// only if it is visible 10 frames after creation. While the coin magnet runs it flies to the
// balloon.
#include "run/pickups/pickup.hpp"
#include "startup/power_up.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

class o_coin01 : public Pickup {
    OVRA_OBJECT(o_coin01, GameObject)
public:
    static constexpr double kAnimSpeed = 0.5;
    static constexpr double kMagnetSpeed = 8; // pixels per frame toward the balloon
    static constexpr int kCountTimer = 0;     // alarm 0: counted as shown 10 frames after creation

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onCollision(engine::Instance& other) override;
    void describe(nlohmann::ordered_json& out) const override;
    int addPoints = 5;
    double origDirection = 0; // the scroll direction it goes back to after the magnet
    int inCoinMagnet = 0;     // 1 while it flies to the balloon
};

// The scroll speed of coins, hearts and question-mark coins: one faster while "Going Faster!" runs.
inline double pickupScrollSpeed(const RunVars& g) {
    return g.QM_effect == kFasterScroll ? g.objectsSpeed - 1 : g.objectsSpeed;
}

} // namespace game
