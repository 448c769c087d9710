#include "screens/hud/o_back_main.hpp"

#include "screens/back_key.hpp"
#include "screens/buttons/o_button.hpp"
#include "screens/hud/obj_pause.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

void o_back_main::onCreate() {
    sprite = world().sprite("spr_back_main");
    animSpeed = 0;
    frame = 0;
    depth = kDepth;
}

void o_back_main::onBeginStep() {
    look_.step(*this);
}

void o_back_main::onTouchPressed(double, double) {
    if (visible) look_.pressed();
}

void o_back_main::onDraw(engine::Draw& d) {
    look_.draw(d, *this);
}

// Hidden during play, the button's area is part of the play field and takes no taps.
void o_back_main::onTouchReleased(double, double) {
    if (!visible || levelPanelLocked(game())) return;
    // Leaving a paused game: its paused sounds end here, so nothing stays paused in the title.
    if (obj_pause* pause = game().first<obj_pause>(); pause && pause->paused()) pause->dropPausedSounds();
    if (startUpCommonVars(g()).soundEffectsOn == 1) world().audio().play("snd_button", kClickPriority, false);
    world().gotoRoom(rm_start());
}

void o_back_main::onKeyPressed(int key) {
    if (key == engine::keys::Back && runVars(g()).isGameOver == 1 &&
        phoneBackKeyWorks(world().services().platform()))
        world().gotoRoom(rm_start());
}

} // namespace game
