#pragma once
// The extra-stage controller: stands in the game room from its first frame so every part of the
// run can read `inExtraLevel`. The closing wave itself (user event 0, raised by the obstacle
// controller once the level's obstacle count is reached) is built with the extra stage; until
// then the signal is taken and the run simply goes on with columns.
#include "startup/game.hpp"

namespace game {

class o_ctr_extraStage : public GameObject {
    OVRA_OBJECT(o_ctr_extraStage, GameObject)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
    void describe(nlohmann::ordered_json& out) const override;

    int inExtraLevel = 0; // 1 while the closing wave runs
};

// 1 when an extra-stage controller exists and its closing wave runs, else 0.
bool inExtraLevel(Game& game);

} // namespace game
