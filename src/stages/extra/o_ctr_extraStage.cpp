#include "stages/extra/o_ctr_extraStage.hpp"

namespace game {

void o_ctr_extraStage::onCreate() {
    visible = false;
    inExtraLevel = 0;
}

// User event 0: the obstacle controller's start signal. The closing wave is not built yet, so
// the signal starts nothing: columns keep coming and the run goes on until a crash.
void o_ctr_extraStage::onUserEvent(int /*n*/) {}

void o_ctr_extraStage::describe(nlohmann::ordered_json& out) const {
    out["inExtraLevel"] = inExtraLevel;
}

// Also false when the game has no such controller.
bool inExtraLevel(Game& game) {
    const o_ctr_extraStage* ctr = game.first<o_ctr_extraStage>();
    return ctr && ctr->inExtraLevel == 1;
}

} // namespace game
