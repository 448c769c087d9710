#include "screens/buttons/o_button.hpp"

#include "startup/rooms.hpp"

namespace game {

void o_button::onCreate() {
    clickSound = "snd_button";
    animSpeed = 0;
    frame = 0;
}

void o_button::onBeginStep() {
    look_.step(*this);
}

void o_button::onTouchPressed(double, double) {
    if (visible) look_.pressed();
}

void o_button::onTouchReleased(double, double) {
    if (!visible) return;
    if (g().soundEffectsOn == 1) world().audio().play(clickSound, kClickPriority, false);
    onUserEvent(0);
}

void o_button::onUserEvent(int) {}

void o_button::onDraw(engine::Draw& d) {
    look_.draw(d, *this);
}

void o_button::pickSprite(const char* inTitle, const char* elsewhere) {
    const bool title = world().room() == &rm_start();
    sprite = world().sprite(title ? inTitle : elsewhere);
}

bool levelPanelLocked(Game&) {
    // The level completed panel holds these buttons until its coin count ends; that panel is
    // not in the game yet, so nothing holds them. When it comes, this asks it:
    //   any o_LevelCompleted whose buttonsEnabled is 0.
    return false;
}

} // namespace game
