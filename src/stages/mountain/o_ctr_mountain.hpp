#pragma once
// Mountain Village's stage: the rainbow (which the weather brings out), the tree, an eagle or a
// bunny or both, perhaps the goat on the mountainside, a cow and a horse on the meadow, three
// cloud slots, a fish leaping in the lake now and then, and the fire-ring help.
#include "stages/stage_controller.hpp"

namespace game {

class o_ctr_mountain : public StageController {
    OVRA_OBJECT(o_ctr_mountain, StageController)
public:
    static constexpr int kFish = 1; // alarm 1: 100 or 200 frames in, then every 300 to 600

    void onCreate() override;

protected:
    void stageHelp() override { mountainHelp(); }
    void stageAlarm(int n) override;
};

} // namespace game
