/*
 * Sits 20 deeper than kFar and leaves animSpeed to its creator.
 */
#include "stages/desert/o_hotair3.hpp"

namespace game {

void o_hotair3::onCreate() {
    show("spr_hotair3");
    depth = kFar + 20;
}

} // namespace game
