/*
 * Shows its picture and turns a taken touch into the window's decline.
 */
#include "screens/panels/o_cont_cancel.hpp"

#include "screens/panels/o_continue.hpp"

namespace game {

void o_cont_cancel::onCreate() {
    show("spr_cont_cancel");
}

void o_cont_cancel::answer(o_continue& window) {
    window.decline();
}

} // namespace game
