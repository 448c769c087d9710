#include "run/pieces/o_column01.hpp"

#include "run/obstacles/passage_list.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/power_up.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace game {

namespace {
constexpr int kFadeTimer = 0;
constexpr double kFadeStep = 0.02;
constexpr int kFadePeriod = 200;
} // namespace

void o_column01::onCreate() {
    hspeed = runVars(g()).objectsSpeed;
    passed = 0;
    alphaInitated = 0;
    if (runVars(g()).obst) runVars(g()).obst->add(*this);
    oriY = y;
    maxMove = 5;
    goDown = 1;
    goUp = 0;
    obstSpeed = 0.8;
}

void o_column01::applyScrollSpeed() {
    if (runVars(g()).QM_effect == kFasterScroll)
        hspeed = runVars(g()).objectsSpeed - 1;
    else if (runVars(g()).showingHelp == 0)
        hspeed = runVars(g()).objectsSpeed;
}

void o_column01::onStep() {
    RunVars& s = runVars(g());
    if (s.isGameOver) return;

    // The "shorter" power-up scales about the reference point, which sits near the tip, so the
    // opening between the two pieces grows; fire rings grow instead, widening their hole.
    if (s.QM_effect == kShorterColumns) {
        if (levelProfile(startUpVars(g()).lastBackground).rings)
            xscale = yscale = 1.2;
        else
            xscale = 1, yscale = 0.6;
    } else {
        xscale = yscale = 1;
    }

    applyScrollSpeed();

    if (passed == 1 && alphaInitated == 0) {
        if (s.inSpaceBgr) animSpeed = 0.2;
        alphaInitated = 1;
        alarm[kFadeTimer] = 1;
    }

    if (s.obstPassed <= 3) return; // no bobbing before play has warmed up

    // Both pieces of a column start together and swing in step, so the opening keeps its size.
    // The pieces sit at different heights, so their sums of 0.8 steps round differently; the
    // bounds are compared with a little slack so both turn in the same frame.
    constexpr double kSlack = 1e-9;
    if (goDown) {
        if (y + 1 <= oriY + maxMove + kSlack) {
            vspeed = obstSpeed;
        } else {
            vspeed = -obstSpeed;
            goDown = 0, goUp = 1;
        }
    }
    if (goUp) {
        if (y - 1 >= oriY - maxMove - kSlack) {
            vspeed = -obstSpeed;
        } else {
            vspeed = obstSpeed;
            goDown = 1, goUp = 0;
        }
    }
}

// Fade timer: a passed piece dims by 0.02 at once and by 0.02 more every 200 frames.
void o_column01::onAlarm(int n) {
    if (n != kFadeTimer) return;
    if (alpha >= kFadeStep) alpha -= kFadeStep;
    alarm[kFadeTimer] = kFadePeriod;
}

// New pieces are created beyond the right edge and scroll in; only leaving on the left ends one.
void o_column01::onOutsideRoom() {
    if (x < 0) destroy();
}

void o_column01::onDestroy() {
    if (runVars(g()).obst) runVars(g()).obst->remove(*this);
}

// A room change frees pieces without their destroy event; the list must not keep them.
void o_column01::onRoomEnd() {
    if (runVars(g()).obst) runVars(g()).obst->remove(*this);
}

bool o_column01::holdsTopUp(double left, double bottom) const {
    const engine::Rect b = bbox();
    return b.right >= left && b.top <= bottom && b.bottom >= bottom;
}

void o_column01::describe(nlohmann::ordered_json& out) const {
    out["passed"] = passed;
    out["alphaInitated"] = alphaInitated;
    out["oriY"] = oriY;
    out["maxMove"] = maxMove;
    out["obstSpeed"] = obstSpeed;
    out["goDown"] = goDown;
    out["goUp"] = goUp;
}

} // namespace game
