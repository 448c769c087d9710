#pragma once
// A question-mark coin: taking it starts a random power-up five frames later (through the power-up
// controller). Taken during the closing wave it is simply used up.
#include "run/pickups/pickup.hpp"

namespace game {

class o_coin_question_mark : public Pickup {
    OVRA_OBJECT(o_coin_question_mark, GameObject)
public:
    static constexpr double kAnimSpeed = -0.2; // the coin spins backwards

    void onCreate() override;
    void onStep() override;
    void onCollision(engine::Instance& other) override;
};

} // namespace game
