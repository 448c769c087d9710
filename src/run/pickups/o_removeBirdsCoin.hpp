#pragma once
// The remove-birds coin of the closing wave: taking it clears every bird (or ufo) from the sky,
// one point for each.
#include "run/pickups/pickup.hpp"

namespace game {

class o_removeBirdsCoin : public Pickup {
    OVRA_OBJECT(o_removeBirdsCoin, GameObject)
public:
    static constexpr double kAnimSpeed = 0.6;

    void onCreate() override;
    void onCollision(engine::Instance& other) override;
};

} // namespace game
