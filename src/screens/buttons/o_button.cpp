#include "screens/buttons/o_button.hpp"

#include "screens/buttons/o_modal.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "startup/rooms.hpp"

namespace game {

void o_button::onCreate() {
    clickSound = "snd_button";
    animSpeed = 0;
    frame = 0;
}

void o_button::onTouchPressed(double, double) {
    pressed_ = visible && !behindWindow();
}

void o_button::onTouchReleased(double, double) {
    if (!visible || behindWindow()) return;
    if (g().soundEffectsOn == 1) world().audio().play(clickSound, kClickPriority, false);
    onUserEvent(0);
}

// Released anywhere, over the button or not: the pressed look ends.
void o_button::onGlobalTouchReleased(double, double) {
    pressed_ = false;
}

void o_button::onUserEvent(int) {}

void o_button::onDraw(engine::Draw& d) {
    if (!sprite) return;
    if (pressed_ && world().touchHeld()) {
        const engine::SpriteAtlas* atlas = world().atlas();
        if (engine::Sprite down = atlas ? atlas->find(sprite->name + "_pressed") : nullptr)
            return d.spriteExt(down, frame, x, y, xscale, yscale, angle, blend, alpha);
        return d.spriteExt(sprite, frame, x, y + 2, xscale * 0.94, yscale * 0.94, angle,
                           engine::Color{215, 215, 215}, alpha);
    }
    d.spriteExt(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
}

bool o_button::canFocus() const {
    return visible && sprite && !behindWindow();
}

void o_button::pickSprite(const char* inTitle, const char* elsewhere) {
    const bool title = world().room() == &rm_start();
    sprite = world().sprite(title ? inTitle : elsewhere);
}

bool o_button::behindWindow() const {
    return game().exists<o_modal>();
}

bool levelPanelLocked(Game& game) {
    bool counting = false;
    game.forEach<o_LevelCompleted>(
        [&](o_LevelCompleted& p) { counting = counting || p.buttonsEnabled == 0; });
    return counting;
}

} // namespace game
