#include "screens/buttons/o_button.hpp"

#include "screens/panels/o_LevelCompleted.hpp"
#include "startup/rooms.hpp"

namespace game {

void o_button::onCreate() {
    clickSound = "snd_button";
    animSpeed = 0;
    frame = 0;
}

void o_button::onTouchReleased(double, double) {
    if (!visible) return;
    if (g().soundEffectsOn == 1) world().audio().play(clickSound, kClickPriority, false);
    onUserEvent(0);
}

void o_button::onUserEvent(int) {}

void o_button::pickSprite(const char* inTitle, const char* elsewhere) {
    const bool title = world().room() == &rm_start();
    sprite = world().sprite(title ? inTitle : elsewhere);
}

bool levelPanelLocked(Game& game) {
    bool counting = false;
    game.forEach<o_LevelCompleted>(
        [&](o_LevelCompleted& p) { counting = counting || p.buttonsEnabled == 0; });
    return counting;
}

} // namespace game
