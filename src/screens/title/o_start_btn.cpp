/*
 * Runs the button on two alarms, one ending the rest of its looping picture, the other changing to
 * the game room. A release that passes the guards arms the second, and that running alarm then
 * blocks further releases.
 */
#include "screens/title/o_start_btn.hpp"

#include "screens/buttons/o_button.hpp"
#include "screens/buttons/o_modal.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

void o_start_btn::onCreate() {
    sprite = world().sprite("spr_start_btn");
    numAnimations = 0;
    animSpeed = kAnimSpeed;
    frame = 0;
}

void o_start_btn::onBeginStep() {
    look_.step(*this);
}

void o_start_btn::onAlarm(int n) {
    if (n == kRestTimer)
        animSpeed = kAnimSpeed;
    else if (n == kStartTimer)
        world().gotoRoom(rm_game());
}

void o_start_btn::onTouchPressed(double, double) {
    if (visible) look_.pressed();
}

// One start per press: further releases while the run is about to start neither click nor push
// the start back.
void o_start_btn::onTouchReleased(double, double) {
    if (!visible || alarm[kStartTimer] > 0 || world().pendingRoom() || game().exists<o_modal>()) return;
    // In the game room a release counts only when isGameOver is exactly 1.
    if (world().room() == &rm_game() && runVars(g()).isGameOver != 1) return;
    if (startUpCommonVars(g()).soundEffectsOn == 1) world().audio().play("snd_button", kClickPriority, false);
    alarm[kStartTimer] = kStartDelay;
}

void o_start_btn::onDraw(engine::Draw& d) {
    look_.draw(d, *this);
}

void o_start_btn::onAnimationEnd() {
    // The first loop end returns here with a count of 1; the second reaches 2 and starts the rest.
    if (++numAnimations < kLoopsBeforeRest) return;
    animSpeed = 0;
    frame = 0;
    numAnimations = 0;
    alarm[kRestTimer] = world().roomSpeed() * 3;
}

// Mirrors the game-room guard in onTouchReleased, through which pressFocused also goes.
bool o_start_btn::canFocus() const {
    return visible && (world().room() != &rm_game() || runVars(g()).isGameOver == 1);
}

void o_start_btn::describe(nlohmann::ordered_json& out) const {
    out["numAnimations"] = numAnimations;
}

} // namespace game
