#include "stages/arena/o_flag.hpp"

namespace game {

void o_flag::onCreate() {
    show("spr_flag");
    depth = kMiddle + 500; // on the rim, behind the stands' crowd
    animSpeed = chance().real(0.2, 0.4);
    frame = chance().integer(0, 7); // the three banners do not wave in step
}

} // namespace game
