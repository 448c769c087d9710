#pragma once
// A rocket: stands at the bottom edge ahead of the balloon and, once launched, rises with its
// flame while drifting left with the scroll. Touching the balloon costs a life like a column does.
#include "startup/game.hpp"

namespace game {

class o_rocket : public GameObject {
    OVRA_OBJECT(o_rocket, GameObject)
public:
    static constexpr double kAnimSpeed = 0.5;
    static constexpr double kRiseSpeed = -5.5; // pixels per frame, upward

    o_rocket();
    void onCreate() override;
    void onUserEvent(int n) override; // 0: launch
    void onCollision(engine::Instance& other) override;
    void onOutsideRoom() override;
    void onDestroy() override;
    void describe(nlohmann::ordered_json& out) const override;

    engine::InstanceId objFlame = 0; // its flame (an o_rocket_flame)
};

} // namespace game
