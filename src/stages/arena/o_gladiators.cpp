#include "stages/arena/o_gladiators.hpp"

#include "engine/particles.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

o_gladiators::o_gladiators() : o_gladiators("spr_arena_gladiatorsA") {}

o_gladiators::o_gladiators(const char* spriteName) : PlayBursts(kPattern, spriteName) {}

void o_gladiators::onCreate() {
    PlayBursts::onCreate();
    depth = kNear - y; // on the sand, in front of the stands
}

// The dust is a visual effect: the draw is made either way, but it is left out while the player
// has switched effects off.
void o_gladiators::playEnded() {
    if (dustDrawn) return;
    dustDrawn = 1;
    if (!chance().chance(0.5)) return;
    const auto size = chance().chance(0.5) ? engine::EffectSize::Small : engine::EffectSize::Medium;
    const engine::Color colour =
        chance().pick({engine::Color{128, 128, 128}, engine::Color{192, 192, 192}, engine::colors::white});
    if (startUpCommonVars(g()).offEffects) return;
    engine::createEffect(world(), engine::EffectKind::RisingSmoke, x, y, size, colour,
                         engine::EffectLayer::Above);
}

void o_gladiators::describe(nlohmann::ordered_json& out) const {
    PlayBursts::describe(out);
    out["dustDrawn"] = dustDrawn;
}

} // namespace game
