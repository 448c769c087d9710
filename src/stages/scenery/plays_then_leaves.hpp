#pragma once
// An animal that shows itself a few times and goes: it counts its plays and, after the last one,
// stops on its first frame and removes itself. Ancient City's dolphin and Mountain Village's eagle.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class PlaysThenLeaves : public SceneryActor {
    OVRA_OBJECT(PlaysThenLeaves, SceneryActor)
public:
    void onAnimationEnd() override;
    void describe(nlohmann::ordered_json& out) const override;

    int plays = 0; // plays left

protected:
    // Starts from the first frame with `count` plays at `speed`.
    void begin(int count, double speed);
};

} // namespace game
