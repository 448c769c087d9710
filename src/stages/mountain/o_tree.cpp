#include "stages/mountain/o_tree.hpp"

namespace game {

void o_tree::onCreate() {
    show("spr_tree");
    depth = kNear - y + 10; // the meadow's animals in front of it
}

} // namespace game
