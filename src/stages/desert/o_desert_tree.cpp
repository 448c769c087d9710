/*
 * Sets the image and a depth 100 in front of kMiddle.
 */
#include "stages/desert/o_desert_tree.hpp"

namespace game {

void o_desert_tree::onCreate() {
    show("spr_desert_tree");
    depth = kMiddle - 100;
}

} // namespace game
