#include "screens/title/o_bw_start.hpp"

#include "screens/title/o_hand01.hpp"
#include "screens/title/o_start_balloon.hpp"

namespace game {

namespace {
void showHand(Game& game, bool on) {
    game.forEach<o_hand01>([on](o_hand01& h) { h.visible = on; });
}
} // namespace

void o_bw_start::onCreate() {
    sprite = world().sprite("spr_demo_balloon");
    vspeed = 0;
    animSpeed = 0.1;
    depth = kDepth;
    alarm[kSinkTimer] = kFirstRest;
}

// Back at (or above) the resting height: stop one pixel under it and rest. The title puts the
// balloon exactly there, so the first rest starts on the first step.
void o_bw_start::onStep() {
    const o_start_balloon* still = game().first<o_start_balloon>();
    if (!still || y > still->y) return;
    vspeed = 0;
    y += 1;
    alarm[kRiseTimer] = -1;
    alarm[kSinkTimer] = kRest;
    sprite = world().sprite("spr_demo_balloon");
}

void o_bw_start::onAlarm(int n) {
    if (n == kSinkTimer) {
        showHand(game(), true);
        vspeed = kSinkSpeed;
        sprite = world().sprite("spr_demo_balloonDown");
        alarm[kRiseTimer] = kSinkFrames;
    } else if (n == kRiseTimer) {
        vspeed = -kRiseSpeed;
        sprite = world().sprite("spr_demo_balloon");
        showHand(game(), false);
    }
}

} // namespace game
