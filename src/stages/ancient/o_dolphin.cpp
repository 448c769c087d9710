#include "stages/ancient/o_dolphin.hpp"

namespace game {

// The grey dolphin is the common one; the pink river dolphin shows in a third of the runs.
void o_dolphin::onCreate() {
    const int count = chance().integer(1, 2);
    show(chance().chance(2.0 / 3.0) ? "spr_dolphin01" : "spr_dolphin02");
    depth = kMiddle - 20;
    begin(count, kAnimSpeed);
}

} // namespace game
