/*
 * Fires a volley of bursts on an alarm that re-arms itself after each one. At game over the
 * handler returns before re-arming, so the volleys end for good.
 */
#include "stages/ambient/o_ctr_fireworks.hpp"

#include "engine/particles.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

void o_ctr_fireworks::onCreate() {
    visible = false;
    alarm[kBurst] = 50;
}

void o_ctr_fireworks::onAlarm(int n) {
    if (n != kBurst || runVars(g()).isGameOver) return;
    engine::Random& r = world().fxRandom();
    // Each burst draws its own size and colour, but all share the object's position.
    for (int i = 0; i < kBursts; ++i) {
        const auto size = r.chance(0.5) ? engine::EffectSize::Small : engine::EffectSize::Medium;
        const engine::Color colour =
            r.pick({engine::Color{128, 128, 128}, engine::Color{192, 192, 192}, engine::colors::white});
        engine::createEffect(world(), engine::EffectKind::Firework, x, y, size, colour,
                             engine::EffectLayer::Above);
    }
    alarm[kBurst] = r.chance(0.5) ? 500 : 1000;
}

} // namespace game
