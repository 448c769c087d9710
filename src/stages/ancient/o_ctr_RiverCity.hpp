#pragma once
// Ancient City's stage: three cloud slots, one or two boats, perhaps the mother and child on the
// far bank, the berry bush and the man on the near bank, bursts of jumping fish (paused while the
// closing wave runs) and, once a run, the dolphin.
#include "stages/stage_controller.hpp"

namespace game {

class o_ctr_RiverCity : public StageController {
    OVRA_OBJECT(o_ctr_RiverCity, StageController)
public:
    static constexpr int kFishBurst = 0; // alarm 0: first after 100 frames, then every 200 to 400
    static constexpr int kDolphin = 1;   // alarm 1: once, 100, 200 or 300 frames into the run

    void onCreate() override;

    int maxFishes = 5; // draws in one burst, each a fish with even odds

protected:
    void stageAlarm(int n) override;
    void stageDescribe(nlohmann::ordered_json& out) const override { out["maxFishes"] = maxFishes; }

private:
    void fishBurst();
    void dolphin();
};

} // namespace game
