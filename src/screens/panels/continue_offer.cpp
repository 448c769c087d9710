#include "screens/panels/continue_offer.hpp"

#include "run/o_ctr_main.hpp"
#include "startup/game.hpp"

namespace game {

// The offer needs its window to be answered in; no window, no offer.
bool showContinue(Game& /*game*/) {
    return false;
}

void contWindow(Game& game) {
    o_ctr_main* ctr = game.first<o_ctr_main>();
    if (!ctr) return; // nobody would ever decide: never leave the run held
    GlobalState& g = game.state();
    g.isInContinueMode = 1;
    g.hasContinueAccepted = 0;
    ctr->alarm[o_ctr_main::kContinueDecision] = 5;
}

void closeContinueWindow(Game& game) {
    game.state().isInContinueMode = 0;
}

} // namespace game
