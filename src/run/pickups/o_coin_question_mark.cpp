#include "run/pickups/o_coin_question_mark.hpp"

#include "engine/particles.hpp"
#include "run/extra/o_ctr_extraStage.hpp"
#include "run/o_balloon.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_ctr_QM.hpp"
#include "save/preferences.hpp"
#include "startup/global_state.hpp"

namespace game {

namespace {
constexpr engine::Color kBlue{0, 0, 255};
}

void o_coin_question_mark::onCreate() {
    sprite = world().sprite("spr_coinQM");
    animSpeed = kAnimSpeed;
    thisCoinHit = 0;
    hspeed = g().objectsSpeed;
}

void o_coin_question_mark::onStep() {
    hspeed = pickupScrollSpeed(g());
}

void o_coin_question_mark::onCollision(engine::Instance& other) {
    if (!other.is<o_balloon>()) return;
    GlobalState& s = g();
    if (s.isGameOver) return;
    if (inExtraLevel(game())) { // no power-up during the closing wave: the coin is just used up
        destroy();
        return;
    }
    if (thisCoinHit) return;
    thisCoinHit = 1;
    // The burst that announces a power-up; a smaller one with reduced flashing.
    const auto burst =
        game().preferences().reducedFlashing ? engine::EffectSize::Medium : engine::EffectSize::Large;
    engine::createEffect(world(), engine::EffectKind::Star, x, y, burst, kBlue);
    if (s.soundEffectsOn) world().audio().play("snd_harp01", 0, false);
    s.QM_xPos = x;
    s.QM_yPos = y;
    game().userEvent<o_ctr_QM>(0);
    destroy();
}

} // namespace game
