/*
 * Gives the player a spare life when the balloon touches the heart. Creation shifts the heart if
 * it lands on a coin, each step renews its scroll speed, and the first contact pays out and
 * destroys it.
 */
#include "run/pickups/o_heart01.hpp"

#include <string>

#include "engine/particles.hpp"
#include "run/o_balloon.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_showLive.hpp"
#include "stages/effects/screen_effects.hpp"
#include "startup/global_state.hpp"
#include "startup/text/texts.hpp"

namespace game {

// A heart placed on a coin or a question-mark coin steps down and right by a coin's size.
void o_heart01::onCreate() {
    sprite = world().sprite("spr_heart01");
    animSpeed = kAnimSpeed;
    depth = kDepth;
    thisCoinHit = 0;
    hspeed = g().objectsSpeed;
    // One shape, taken before any move, serves both tests, so a heart touching both kinds of coin
    // still steps aside only once.
    const engine::ContactShape here = contactShape();
    if (game().meeting<o_coin01>(here) || game().meeting<o_coin_question_mark>(here)) {
        const engine::Sprite coin = world().sprite("spr_coin01");
        if (coin) {
            x += coin->width;
            y += coin->height;
        }
    }
}

void o_heart01::onStep() {
    if (g().isGameOver) {
        destroy();
        return;
    }
    // Set anew each step to follow power-ups: an objectsSpeed of -4 becomes -5 while kFasterScroll
    // runs.
    hspeed = pickupScrollSpeed(g());
}

void o_heart01::onCollision(engine::Instance& other) {
    if (!other.is<o_balloon>()) return;
    GlobalState& s = g();
    if (s.isGameOver || thisCoinHit) return;
    thisCoinHit = 1;
    engine::createEffect(world(), engine::EffectKind::Spark, x, y, engine::EffectSize::Large,
                         engine::colors::red);
    // A heart that scrolls out untaken never gets here, so it leaves maxHearts unchanged.
    --s.maxHearts;
    if (s.soundEffectsOn) world().audio().play("snd_liveUp", 0, false);
    showFloatingText(game(), x + 20, y + 60, std::string(sGetText(s.lang, 45)),
                     std::string(sGetText(s.lang, 46)), 2 * world().roomSpeed());
    game().create<o_showLive>(world().roomWidth() - 80, 30);
    ++s.myLives;
    destroy();
    if (s.use_GA_Tracking == 1) world().services().analyticsEvent("Hit", "Heart");
}

} // namespace game
