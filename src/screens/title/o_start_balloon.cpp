/*
 * Shows a slowly animated picture and tests two keys independently, one ending the game and the
 * other restarting it.
 */
#include "screens/title/o_start_balloon.hpp"

namespace game {

void o_start_balloon::onCreate() {
    sprite = world().sprite("spr_start_balloon");
    animSpeed = 0.1;
    depth = kDepth;
}

void o_start_balloon::onKeyPressed(int key) {
    if (key == engine::keys::X) world().endGame();
    if (key == engine::keys::R) world().restartGame();
}

} // namespace game
