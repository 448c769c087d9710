/*
 * Shows its picture and passes a touch to acceptWithCoins, which may refuse it.
 */
#include "screens/panels/o_cont_coins.hpp"

#include "screens/panels/o_continue.hpp"

namespace game {

void o_cont_coins::onCreate() {
    show("spr_cont_coins");
}

void o_cont_coins::answer(o_continue& window) {
    window.acceptWithCoins();
}

} // namespace game
