/*
 * Only picks its image; drawing and depth come from DesertCamel.
 */
#include "stages/desert/o_R_camel.hpp"

namespace game {

void o_R_camel::onCreate() {
    stand("spr_camelR");
}

} // namespace game
