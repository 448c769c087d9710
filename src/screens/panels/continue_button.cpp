/*
 * Passes a touch on to the continue window, looking the window up each time rather than holding a
 * pointer to it. Once it has been answered, or is gone, touches do nothing.
 */
#include "screens/panels/continue_button.hpp"

#include "screens/panels/o_continue.hpp"

namespace game {

void ContinueButton::show(const char* spriteName) {
    sprite = world().sprite(spriteName);
    animSpeed = 0;
    frame = 0;
}

bool ContinueButton::canFocus() const {
    const o_continue* window = game().first<o_continue>();
    return visible && sprite && window && !window->answered;
}

void ContinueButton::onTouchReleased(double, double) {
    if (!visible) return;
    if (o_continue* window = game().first<o_continue>(); window && !window->answered) answer(*window);
}

} // namespace game
