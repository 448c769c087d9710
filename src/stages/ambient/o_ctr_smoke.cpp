/*
 * Releases occasional smoke from an alarm that re-arms itself until game over, when the early
 * return leaves it unset.
 */
#include "stages/ambient/o_ctr_smoke.hpp"

#include "engine/particles.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

void o_ctr_smoke::onCreate() {
    visible = false;
    alarm[kPuff] = 50;
}

void o_ctr_smoke::onAlarm(int n) {
    if (n != kPuff || runVars(g()).isGameOver) return;
    engine::Random& r = world().fxRandom();
    // The alarm is set again even without a puff: waits average 250 frames, so a wisp comes about
    // every 750.
    if (r.chance(1.0 / 3.0)) {
        const auto size = r.chance(0.5) ? engine::EffectSize::Small : engine::EffectSize::Medium;
        const engine::Color colour =
            r.pick({engine::Color{128, 128, 128}, engine::Color{192, 192, 192}, engine::colors::white});
        engine::createEffect(world(), engine::EffectKind::RisingSmoke, x, y, size, colour,
                             engine::EffectLayer::Above);
    }
    alarm[kPuff] = r.chance(0.5) ? 200 : 300;
}

} // namespace game
