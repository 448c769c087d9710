#pragma once
// A cloud of the stages' sky: drifts left at the speed its stage controller gives it, behind
// everything of the play. Once it has drifted wholly out past the left edge it goes, so a long
// run (endless mode) does not pile up clouds nobody sees. Under rain or snow it turns grey.
#include "startup/game.hpp"

namespace game {

class o_cloud : public GameObject {
    OVRA_OBJECT(o_cloud, GameObject)
public:
    static constexpr double kDepth = 9000; // the far sky: behind every other piece of scenery
    static constexpr double kSpeed = -0.5; // px a frame, leftward; the stage controller replaces it

    void onCreate() override;
    void onOutsideRoom() override;
    void onDraw(engine::Draw& d) override;

    engine::Color tint = engine::colors::white; // its own colouring (the stage's light)
    double gloom = 0; // 0 fair, 1 a rain cloud: the weather greys the sky's clouds while it rains
};

} // namespace game
