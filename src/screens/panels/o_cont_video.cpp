/*
 * Shows its picture and passes a touch to acceptWithVideo, which grants the continue.
 */
#include "screens/panels/o_cont_video.hpp"

#include "screens/panels/o_continue.hpp"

namespace game {

void o_cont_video::onCreate() {
    show("spr_cont_video");
}

void o_cont_video::answer(o_continue& window) {
    window.acceptWithVideo();
}

} // namespace game
