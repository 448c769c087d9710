/*
 * Planets are created hidden but already turning; two free functions then reveal or halt all of
 * them at once.
 */
#include "stages/ambient/o_planet_rotating.hpp"

namespace game {

void o_planet_rotating::onCreate() {
    sprite = world().sprite("spr_planet01");
    animSpeed = kAnimSpeed;
    depth = kDepth;
    visible = false;
}

void showPlanets(Game& game) {
    game.forEach<o_planet_rotating>([&](o_planet_rotating& p) {
        p.visible = true;
        p.sprite = game.sprite(game.fxRandom().chance(0.5) ? "spr_planet01" : "spr_planet02");
    });
}

void stopPlanets(Game& game) {
    // Only the speed changes, so each planet stays visible on the frame it had reached.
    game.forEach<o_planet_rotating>([](o_planet_rotating& p) { p.animSpeed = 0; });
}

} // namespace game
