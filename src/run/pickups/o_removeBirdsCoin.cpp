/*
 * Runs the coin that empties the sky of birds. Creation picks the level's picture and a speed that
 * no later step changes. The first contact with the balloon during play scores and destroys each
 * live bird, then the coin itself.
 */
#include "run/pickups/o_removeBirdsCoin.hpp"

#include "engine/particles.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/o_balloon.hpp"
#include "screens/hud/hud.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

namespace {
constexpr engine::Color kBlue{0, 0, 255};
} // namespace

// Faster than the scroll, fixed at creation; power-ups do not change it.
void o_removeBirdsCoin::onCreate() {
    const RunVars& s = runVars(g());
    sprite = world().sprite(s.currLevel ? levelProfile(s.currLevel->eLevel).clearSkyCoin : "spr_noBirds");
    animSpeed = kAnimSpeed;
    thisCoinHit = 0;
    // Leftward speeds are negative, so subtracting makes it faster: -4 becomes -6.
    hspeed = s.objectsSpeed - 2;
}

void o_removeBirdsCoin::onCollision(engine::Instance& other) {
    if (!other.is<o_balloon>()) return;
    RunVars& s = runVars(g());
    if (s.isGameOver || thisCoinHit) return;
    thisCoinHit = 1;
    engine::createEffect(world(), engine::EffectKind::Star, x, y, engine::EffectSize::Large, kBlue);
    if (startUpCommonVars(g()).soundEffectsOn)
        world().audio().play(world().random().chance(0.5) ? "snd_noBirds01" : "snd_noBirds02", 0, false);
    // Points are shown bird by bird, so three birds give three calls of 1; with none, the coin is
    // still used up.
    game().forEach<o_bird>([&](o_bird& bird) {
        showScore(game(), 1);
        bird.destroy();
    });
    destroy();
}

} // namespace game
