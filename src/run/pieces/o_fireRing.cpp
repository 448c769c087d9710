#include "run/pieces/o_fireRing.hpp"

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/o_balloon.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

namespace {
constexpr int kFlickerTimer = 1;
constexpr int kFlickerPeriod = 20;
} // namespace

void o_fireRing::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
    animSpeed = 0.3;
    alpha = 0.8;
    alphaMin = 0.6;
    alphaMax = 1;
    alphaStep = 0.1;
    alphaDown = 1;
    activatedAlpha = 1;
    alarm[kFlickerTimer] = kFlickerPeriod;
}

void o_fireRing::onStep() {
    const o_balloon* balloon = game().first<o_balloon>();
    if (runVars(g()).isGameOver || !balloon) return;
    o_column01::onStep();
    if (x < balloon->x) depth = balloon->depth - 1; // the balloon is through: the ring's near side covers it
    applyScrollSpeed();
    if (inExtraLevel(game())) {
        alpha = 0;
        alarm[kFlickerTimer] = -1;
        activatedAlpha = 0;
        visible = false;
    } else if (activatedAlpha == 0) {
        alarm[kFlickerTimer] = kFlickerPeriod;
        activatedAlpha = 1;
    }
}

// Flicker: the flames' opacity wanders between alphaMin and alphaMax in steps of one or two
// alphaSteps every 20 frames. Cosmetic, so it draws from the effects generator.
void o_fireRing::onAlarm(int n) {
    if (n != kFlickerTimer) {
        o_column01::onAlarm(n);
        return;
    }
    const double step = world().fxRandom().chance(0.5) ? alphaStep : 2 * alphaStep;
    if (alphaDown == 1) {
        alpha -= step;
        if (alpha < alphaMin) alpha = alphaMin, alphaDown = 0;
    } else {
        alpha += step;
        if (alpha > alphaMax) alpha = alphaMax, alphaDown = 1;
    }
    alarm[kFlickerTimer] = kFlickerPeriod;
}

bool o_fireRing::holdsTopUp(double left, double /*bottom*/) const {
    return bbox().right >= left;
}

void o_fireRing::describe(nlohmann::ordered_json& out) const {
    o_column01::describe(out);
    out["alphaMin"] = alphaMin;
    out["alphaMax"] = alphaMax;
    out["alphaStep"] = alphaStep;
    out["alphaDown"] = alphaDown;
    out["activatedAlpha"] = activatedAlpha;
}

} // namespace game
