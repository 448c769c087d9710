#include "startup/rooms.hpp"

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/o_balloon.hpp"
#include "run/o_ctr_main.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/pickups/o_ctr_QM.hpp"
#include "run/run_hud.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "stages/ambient/o_ctr_fireworks.hpp"
#include "stages/ambient/o_ctr_smoke.hpp"
#include "stages/ambient/o_planet_rotating.hpp"
#include "stages/ambient/o_space_effects.hpp"

namespace game {

// Nothing in a run creates these: the room places them, and the order matters. The weather
// controller must exist when the run controller prepares the level (it keeps or removes it and
// starts its first check); the extra-stage controller and the balloon must exist too (the run
// controller gives the balloon the character's sprite, and everyone reads the extra-stage flag
// from the first frame). The run controller resets the run and makes the passage list before the
// obstacle controller lays out the first columns. The ambient emitters stand where their effects
// come out (Desert Town's chimney, Outer Space's sky); the run controller keeps only the level's.
const engine::RoomDef& rm_game() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_game";
        r.width = 480;
        r.height = 600;
        r.speed = 30;
        r.place<o_ctr_weather>(10, 10);
        r.place<o_ctr_smoke>(412, 414);
        r.place<o_planet_rotating>(372, 150);
        r.place<o_planet_rotating>(84, 330, [](o_planet_rotating& p) { p.xscale = p.yscale = 0.42; });
        r.place<o_space_effects>(300, 330);
        r.place<o_ctr_fireworks>(130, 110);
        r.place<o_ctr_extraStage>(10, 10);
        r.place<o_balloon>(100, 300);
        r.place<o_ctr_main>(160, 280);
        r.place<o_ctr_obst>(10, 10);
        r.place<o_ctr_QM>(10, 10);
        placeRunHud(r);
        return r;
    }();
    return room;
}

} // namespace game
