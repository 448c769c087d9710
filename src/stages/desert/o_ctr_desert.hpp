#pragma once
// Desert Town's stage: either the flowering tree (with its blossoms in most runs) or three hot-air
// balloons, perhaps children playing on the dune, two cloud slots, and one camel walking up the
// dune and over its crest. Shows the first-run help.
#include "stages/stage_controller.hpp"

namespace game {

class o_ctr_desert : public StageController {
    OVRA_OBJECT(o_ctr_desert, StageController)
public:
    static constexpr double kCamelTurnY = 410;   // a right camel above this walks right
    static constexpr double kCamelRemoveY = 400; // the crest: the camel is gone above it

    void onCreate() override;

    int helpShown = 0;
    engine::InstanceId camelInst = 0; // the one camel, 0 once it is gone
    engine::InstanceId hotair1 = 0, hotair2 = 0, hotair3 = 0;

protected:
    void stageHelp() override { firstRunHelp(helpShown); }
    void stageStep() override;
    void stageDescribe(nlohmann::ordered_json& out) const override;

private:
    void placeCamel();
};

} // namespace game
