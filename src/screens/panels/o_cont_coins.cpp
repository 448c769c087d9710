#include "screens/panels/o_cont_coins.hpp"

#include "screens/buttons/o_button.hpp"
#include "screens/panels/o_continue.hpp"
#include "startup/global_state.hpp"

namespace game {

void o_cont_coins::onCreate() {
    show("spr_cont_coins");
}

// Too few coins: greyed and faded (a tap still answers with the locked sound).
void o_cont_coins::onDraw(engine::Draw& d) {
    const o_continue* window = game().first<o_continue>();
    const bool affordable = !window || window->coinsNeeded <= g().numCoins;
    if (affordable) return GameObject::onDraw(d);
    d.spriteExt(sprite, frame, x, y, xscale, yscale, angle, o_button::kGreyBlend,
                alpha * o_button::kGreyAlpha);
}

void o_cont_coins::answer(o_continue& window) {
    window.acceptWithCoins();
}

} // namespace game
