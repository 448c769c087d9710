#pragma once
// The remove-birds coin of the closing wave: taking it clears every bird (or ufo) from the sky,
// one point for each.
#include "startup/game.hpp"

namespace game {

class o_removeBirdsCoin : public GameObject {
    OVRA_OBJECT(o_removeBirdsCoin, GameObject)
public:
    static constexpr double kAnimSpeed = 0.6;

    o_removeBirdsCoin();
    void onCreate() override;
    void onCollision(engine::Instance& other) override;
    void onOutsideRoom() override;
    void describe(nlohmann::ordered_json& out) const override;

    int thisCoinHit = 0;
};

} // namespace game
