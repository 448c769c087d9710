#pragma once
// A heart: one spare life. Offered only while no life is held; taking it shows the life icon
// until the life is spent. It vanishes as soon as the run is over.
#include "run/pickups/pickup.hpp"

namespace game {

class o_heart01 : public Pickup {
    OVRA_OBJECT(o_heart01, GameObject)
public:
    static constexpr double kAnimSpeed = 0.2;
    static constexpr double kDepth = -100000; // in front of everything of the play

    void onCreate() override;
    void onStep() override;
    void onCollision(engine::Instance& other) override;
};

} // namespace game
