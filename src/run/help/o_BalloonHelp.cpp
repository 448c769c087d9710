#include "run/help/o_BalloonHelp.hpp"

#include "screens/title/o_hand01.hpp"
#include "startup/state/title_vars.hpp"

namespace game {

namespace {
constexpr int kWait = 5;         // frames at each end of the swing
constexpr double kSinking = 3;   // pixels per frame, down
constexpr double kClimbing = -4; // pixels per frame, up
} // namespace

void o_BalloonHelp::onCreate() {
    sprite = titleVars(g()).sprMain ? titleVars(g()).sprMain : world().sprite("spr_balloon");
    hspeed = vspeed = 0;
    animSpeed = 0.1;
    startY = y;
    goDownY = 80;
    alarm[kSinkTimer] = kWait;
}

// At either end of the swing it stops, steps back 1 px inside, and waits for the other timer.
void o_BalloonHelp::onStep() {
    if (y - startY >= goDownY) {
        vspeed = 0;
        y -= 1;
        alarm[kSinkTimer] = -1;
        alarm[kClimbTimer] = kWait;
    } else if (y < startY) {
        vspeed = 0;
        y += 1;
        alarm[kClimbTimer] = -1;
        alarm[kSinkTimer] = kWait;
    }
}

void o_BalloonHelp::onAlarm(int n) {
    if (n == kSinkTimer) {
        game().forEach<o_hand01>([](o_hand01& h) { h.visible = true; });
        vspeed = kSinking;
    } else if (n == kClimbTimer) {
        vspeed = kClimbing;
        game().forEach<o_hand01>([](o_hand01& h) { h.visible = false; });
    }
}

void o_BalloonHelp::describe(nlohmann::ordered_json& out) const {
    out["startY"] = startY;
    out["goDownY"] = goDownY;
}

} // namespace game
