/*
 * Creates random glints at its own position from a self-renewing alarm, which lapses once the run
 * is over.
 */
#include "stages/ambient/o_space_effects.hpp"

#include "engine/particles.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

void o_space_effects::onCreate() {
    visible = false;
    // Two possible first waits, so emitters created together need not start in step.
    alarm[kSparkle] = world().fxRandom().chance(0.5) ? 100 : 150;
}

void o_space_effects::onAlarm(int n) {
    if (n != kSparkle || runVars(g()).isGameOver) return;
    engine::Random& r = world().fxRandom();
    // A skipped turn still re-arms below; with waits averaging 400 frames, a glint comes about
    // every 800.
    if (r.chance(0.5)) {
        using K = engine::EffectKind;
        using S = engine::EffectSize;
        const K kind = r.pick({K::Ring, K::Spark, K::Flare, K::Firework});
        const S size = r.pick({S::Small, S::Medium, S::Large});
        const engine::Color colour =
            r.pick({engine::Color{255, 255, 0}, engine::Color{128, 0, 0}, engine::Color{255, 160, 64},
                    engine::Color{255, 0, 0}, engine::Color{128, 0, 128}});
        engine::createEffect(world(), kind, x, y, size, colour, engine::EffectLayer::Below);
    }
    alarm[kSparkle] = r.chance(0.5) ? 300 : 500;
}

} // namespace game
