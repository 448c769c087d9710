/*
 * Turns touches into button actions: a press feeds look_, and a release plays the click and then
 * calls onUserEvent(0), which derived buttons override. Press, release and the focus test each ask
 * behindWindow(), so an existing o_modal shuts the button off in all three.
 */
#include "screens/buttons/o_button.hpp"

#include "screens/buttons/o_modal.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"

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
    if (visible && !behindWindow()) look_.pressed();
}

void o_button::onTouchReleased(double, double) {
    if (!visible || behindWindow()) return;
    if (startUpCommonVars(g()).soundEffectsOn == 1) world().audio().play(clickSound, kClickPriority, false);
    onUserEvent(0);
}

void o_button::onUserEvent(int) {}

void o_button::onDraw(engine::Draw& d) {
    if (!sprite) return;
    // Tested before the pressed look, so a greyed button shows no press. An alpha of 1 is drawn at
    // 0.6.
    if (greyed) return d.spriteExt(sprite, 0, x, y, xscale, yscale, angle, kGreyBlend, alpha * kGreyAlpha);
    // Pressed: the button's own pressed picture where it has one, else the shared pressed look.
    if (look_.down(*this)) {
        const engine::SpriteAtlas* atlas = world().atlas();
        // For spr_music this looks up spr_music_pressed; with no atlas or no such picture, look_
        // draws the button below.
        if (engine::Sprite down = atlas ? atlas->find(sprite->name + "_pressed") : nullptr)
            return d.spriteExt(down, frame, x, y, xscale, yscale, angle, blend, alpha);
    }
    look_.draw(d, *this);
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
    // One panel with buttonsEnabled at 0 is enough to lock; with no panel the result is false.
    game.forEach<o_LevelCompleted>(
        [&](o_LevelCompleted& p) { counting = counting || p.buttonsEnabled == 0; });
    return counting;
}

} // namespace game
