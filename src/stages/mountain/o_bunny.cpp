/*
 * Runs a loop of actions: a step sets up the chosen action, and the animation's end counts its
 * plays down and, after the last, picks another for the next step to set up. `animate` hands
 * control between the two, and the bunny moves only while it is 1.
 */
#include "stages/mountain/o_bunny.hpp"

#include <array>

namespace game {

namespace {
struct ActionLook {
    const char* sprite;
    int playsFrom, playsTo;
};
// Indexed by the Action value, so the order here must match the enum.
constexpr std::array<ActionLook, 4> kActions{{
    {"sBunny_Stand", 3, 8},
    {"sBunny_Run", 1, 4},
    {"sBunny_Jump", 1, 2},
    {"sBunny_Scratch", 1, 2},
}};
} // namespace

void o_bunny::onCreate() {
    depth = kNear - y;
    startX = x;
    maxX = startX + kRange;
    mySpeed = 4;
    currAction = chance().chance(0.5) ? kStand : kScratch;
    animate = 0;
    animCycles = 0;
    xscale = 1; // facing right
    show(kActions[static_cast<std::size_t>(currAction)].sprite);
    animSpeed = 0;
}

void o_bunny::onStep() {
    if (animate == 0) {
        setUpAction();
        return;
    }
    if (currAction == kRun || currAction == kJump) move();
}

void o_bunny::setUpAction() {
    const ActionLook& look = kActions[static_cast<std::size_t>(currAction)];
    show(look.sprite);
    animSpeed = kAnimSpeed;
    animCycles = chance().integer(look.playsFrom, look.playsTo);
    animate = 1;
}

void o_bunny::move() {
    x += mySpeed * xscale;
    // Clamping before turning keeps x inside the strip: started at 265 the right edge is 415, and
    // a step to 417 is put back to 415.
    if (x >= maxX) {
        x = maxX;
        xscale = -1;
    } else if (x <= startX) {
        x = startX;
        xscale = 1;
    }
}

// Standing and scratching come twice as often as running or hopping.
void o_bunny::onAnimationEnd() {
    // With 3 plays drawn, the first two ends return here and the third goes on to choose.
    if (animate == 0 || --animCycles > 0) return;
    animSpeed = 0;
    animate = 0;
    const int roll = chance().integer(1, 6);
    currAction = roll <= 2 ? kStand : roll <= 4 ? kScratch : roll == 5 ? kRun : kJump;
}

void o_bunny::describe(nlohmann::ordered_json& out) const {
    out["startX"] = startX;
    out["maxX"] = maxX;
    out["mySpeed"] = mySpeed;
    out["currAction"] = currAction;
    out["animate"] = animate;
    out["animCycles"] = animCycles;
}

} // namespace game
