#include "run/hazards/o_insect.hpp"

#include <cmath>

#include "run/o_balloon.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/run_outcome.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace game {

namespace {}

o_insect::o_insect() {
    collidesWith<o_balloon>();
}

void o_insect::onCreate() {
    engine::Random& rnd = world().random();
    if (levelProfile(startUpVars(g()).lastBackground).inSpace) {
        blueFlame = 1;
        sprite = world().sprite("spr_blueFlame");
        animSpeed = 0.2;
        hspeed = -7;
    } else {
        blueFlame = 0;
        sprite = world().sprite(rnd.pick({"spr_blueFly", "spr_wasp", "spr_dragonfly"}));
        hspeed = rnd.chance(0.5) ? -6 : -8;
    }
    alarm[kFollowTimer] = kFollowPeriod;
}

void o_insect::onAlarm(int n) {
    if (n != kFollowTimer || blueFlame) return; // a blue flame keeps its height for good
    if (const o_balloon* b = game().first<o_balloon>(); b && b->y > kLowZone && std::fabs(y - b->y) > 5)
        y = b->y;
    alarm[kFollowTimer] = kFollowPeriod;
}

// Insects start at the right edge, some of them beyond it, and an insect sent above a balloon
// flying near the top may start above the room too. The engine tells an instance that it has
// left the room only after it has been inside, so one that crossed the room outside its edge is
// let go here once it lies wholly to the left; otherwise it would fly on unseen for the rest of
// the run and hold back the next insects.
void o_insect::onStep() {
    if (bbox().right < 0) leave();
}

// An insect ends the run outright: no life, invincibility or continue offer counts.
void o_insect::onCollision(engine::Instance& other) {
    if (!other.is<o_balloon>()) return;
    const RunVars& s = runVars(g());
    if (s.isGameOver || s.isInContinueMode) return;
    destroy();
    crash(game(), game().first<o_balloon>(), GameOverAt::Now);
}

void o_insect::onOutsideRoom() {
    leave();
}

// Any insect that leaves frees the insect timer.
void o_insect::leave() {
    game().forEach<o_ctr_obst>([](o_ctr_obst& c) { c.insectActive = 0; });
    destroy();
}

void o_insect::describe(nlohmann::ordered_json& out) const {
    out["blueFlame"] = blueFlame;
}

} // namespace game
