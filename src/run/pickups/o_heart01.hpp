#pragma once
// A heart: one spare life. Offered only while no life is held; taking it shows the life icon
// until the life is spent. It vanishes as soon as the run is over.
#include "startup/game.hpp"

namespace game {

class o_heart01 : public GameObject {
    OVRA_OBJECT(o_heart01, GameObject)
public:
    static constexpr double kAnimSpeed = 0.2;
    static constexpr double kDepth = -100000; // in front of everything of the play

    o_heart01();
    void onCreate() override;
    void onStep() override;
    void onCollision(engine::Instance& other) override;
    void onOutsideRoom() override;
    void describe(nlohmann::ordered_json& out) const override;

    int thisCoinHit = 0;
};

} // namespace game
