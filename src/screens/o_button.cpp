/*
 * A touch released over a visible button plays the click sound and then runs user event 0, which
 * is empty here and leaves the action to the concrete button. Creation holds the sprite on frame
 * 0, since animation speed is set to 0.
 */
#include "screens/o_button.hpp"

#if __has_include("screens/o_LevelCompleted.hpp")
#include "screens/o_LevelCompleted.hpp"
#define OVRA_HAVE_LEVEL_PANEL 1
#endif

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
    const engine::RoomDef* room = world().room();
    // With no current room this is false, so the elsewhere sprite is chosen.
    const bool title = room && room->name == "rm_start";
    sprite = world().sprite(title ? inTitle : elsewhere);
}

bool levelPanelLocked([[maybe_unused]] Game& game) {
#ifdef OVRA_HAVE_LEVEL_PANEL
    bool locked = false;
    game.forEach<o_LevelCompleted>(
        [&](const o_LevelCompleted& p) { locked = locked || p.buttonsEnabled == 0; });
    return locked;
#else
    return false; // no level completed panel in this build: nothing to wait for
#endif
}

} // namespace game
