/*
 * Tracks a press and draws its look: pressed() starts it, step() ages it, and down() tells draw()
 * whether to shrink and shade.
 */
#include "screens/buttons/press_look.hpp"

#include "engine/world.hpp"

namespace game {

void PressLook::step(const engine::Instance& button) {
    if (!button.world().touchHeld()) onIt_ = false;
    if (tapFrames_ > 0) --tapFrames_;
}

bool PressLook::down(const engine::Instance& button) const {
    const engine::World& w = button.world();
    // Once the tap frames have run out, sliding off the button lifts the look and sliding back
    // restores it, since onIt_ lasts until the touch ends.
    const bool held = onIt_ && w.touchOnRoom() && button.bbox().contains(w.touchX(), w.touchY());
    return button.visible && (held || tapFrames_ > 0);
}

void PressLook::draw(engine::Draw& d, const engine::Instance& b) const {
    if (!b.sprite) return;
    const bool pressedNow = down(b);
    const double k = pressedNow ? kScale : 1;
    d.spriteExt(b.sprite, b.frame, b.x, b.y, b.xscale * k, b.yscale * k, b.angle,
                pressedNow ? kShade : b.blend, b.alpha);
}

} // namespace game
