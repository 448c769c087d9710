/*
 * Serves as both answers of the leave-the-game window, told apart by the flag that setAnswer()
 * stores along with the matching picture.
 */
#include "screens/title/o_quitAnswer.hpp"

#include "screens/buttons/o_button.hpp"
#include "screens/title/o_quitConfirm.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

void o_quitAnswer::onCreate() {
    animSpeed = 0;
    depth = o_quitConfirm::kDepth - 1;
}

void o_quitAnswer::setAnswer(bool yes) {
    leaves = yes;
    sprite = world().sprite(yes ? "spr_confirm" : "spr_cancel");
}

void o_quitAnswer::onTouchReleased(double, double) {
    if (!visible) return;
    if (startUpCommonVars(g()).soundEffectsOn == 1) world().audio().play("snd_button", kClickPriority, false);
    // Closing the window also destroys this answer, through the window's onDestroy().
    if (leaves)
        world().endGame();
    else
        game().destroyAll<o_quitConfirm>();
}

} // namespace game
