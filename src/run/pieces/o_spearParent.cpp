/*
 * Starts the spear's image still, then animates it at 0.15 once the passed count reaches four.
 */
#include "run/pieces/o_spearParent.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

void o_spearParent::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
    animSpeed = 0;
}

void o_spearParent::onStep() {
    o_column01::onStep();
    if (runVars(g()).obstPassed > 3 && animSpeed == 0) animSpeed = 0.15;
}

} // namespace game
