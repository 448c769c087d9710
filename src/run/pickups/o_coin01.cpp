#include "run/pickups/o_coin01.hpp"

#include "engine/particles.hpp"
#include "run/o_balloon.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/hud/hud.hpp"
#include "startup/global_state.hpp"
#include "startup/power_up.hpp"

namespace game {

namespace {
// Another live instance of T that the coin's drawing meets where it stands.
template <class T> bool overlapsAny(engine::World& world, const engine::Instance& self) {
    return world.meeting<T>(self.contactShape(), &self) != nullptr;
}
} // namespace

// A coin placed on another coin steps down and right by its own size, and once more if it then
// lies on a column piece; a coin that still ends up on a heart is hidden (it can still be taken,
// but it is not counted as shown).
void o_coin01::onCreate() {
    sprite = world().sprite("spr_coin01");
    animSpeed = kAnimSpeed;
    thisCoinHit = 0;
    addPoints = 5;
    origDirection = direction();
    inCoinMagnet = 0;
    hspeed = g().objectsSpeed;
    const double w = sprite ? sprite->width : 0, h = sprite ? sprite->height : 0;
    if (overlapsAny<o_coin01>(world(), *this)) {
        x += w;
        y += h;
        if (overlapsAny<o_column01>(world(), *this)) {
            x += w;
            y += h;
        }
    }
    if (overlapsAny<o_heart01>(world(), *this)) visible = false;
    alarm[kCountTimer] = 10;
}

void o_coin01::onAlarm(int n) {
    if (n == kCountTimer && visible) ++g().totalCoins;
}

void o_coin01::onStep() {
    GlobalState& s = g();
    if (s.isGameOver) return;
    hspeed = pickupScrollSpeed(s);
    if (s.QM_effect == kCoinMagnet) {
        inCoinMagnet = 1;
        if (const o_balloon* b = game().first<o_balloon>()) moveTowards(b->x, b->y, kMagnetSpeed);
    } else if (inCoinMagnet == 1) {
        inCoinMagnet = 0; // the magnet is over: on leftward from where it is
        setMotion(origDirection, s.objectsSpeed);
    }
}

void o_coin01::onCollision(engine::Instance& other) {
    if (!other.is<o_balloon>()) return;
    GlobalState& s = g();
    if (s.isGameOver || thisCoinHit) return;
    thisCoinHit = 1;
    ++s.coinsCollected;
    s.numCoins = addCount(s.numCoins, 1);
    engine::Random& fx = world().fxRandom();
    const engine::EffectKind kind = fx.chance(0.5) ? engine::EffectKind::Star : engine::EffectKind::Spark;
    engine::createEffect(world(), kind, x, y, engine::EffectSize::Large, engine::colors::yellow);
    if (s.soundEffectsOn) world().audio().play("snd_coinCollect", 0, false);
    const double strength = fx.chance(0.5) ? 0.2 : 0.3;
    scoreDisplayPulse(game(), strength, fx.integer(10, 15));
    showScore(game(), addPoints);
    destroy();
}

void o_coin01::describe(nlohmann::ordered_json& out) const {
    Pickup::describe(out);
    out["addPoints"] = addPoints;
    out["origDirection"] = origDirection;
    out["inCoinMagnet"] = inCoinMagnet;
}

} // namespace game
