#pragma once
// The Arena's stage: the crowd in the stands (one spectator only in some runs), three banners on
// the rim, three pairs of gladiators on the sand, one or two cloud slots, and the first-run help.
#include "stages/stage_controller.hpp"

namespace game {

class o_ctr_arena : public StageController {
    OVRA_OBJECT(o_ctr_arena, StageController)
public:
    void onCreate() override;

    int helpShown = 0;

protected:
    void stageHelp() override { firstRunHelp(helpShown); }
    void stageDescribe(nlohmann::ordered_json& out) const override { out["helpShown"] = helpShown; }
};

} // namespace game
