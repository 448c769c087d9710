#include "run/remove_objects.hpp"

#include "engine/puff.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pickups/o_showLive.hpp"
#include "screens/hud/obj_pause.hpp"
#include "stages/effects/o_countdown.hpp"
#include "startup/game.hpp"

namespace game {

// The countdown is removed without ending the power-up itself: whoever ends the run has stopped
// the play already.
void removeObjects(Game& game) {
    game.destroyAll<engine::PuffCloud>();
    game.destroyAll<engine::PuffSparkle>();
    game.destroyAll<o_coin01>();
    game.destroyAll<o_removeBirdsCoin>();
    game.destroyAll<o_coin_question_mark>();
    game.destroyAll<o_countdown>();
    // The scenery animals go here too, by type, once the levels' scenery exists: the dolphin
    // (o_dolphin), the camels (o_L_camel, o_R_camel), the playing children (o_kidsPlaying) and the
    // mountain goat (o_mountain_goat).
    game.destroyAll<o_showLive>();
    game.destroyAll<o_insect>();
    game.destroyAll<o_bird>();
    game.destroyAll<o_heart01>();
    game.forEach<obj_pause>([](obj_pause& p) { p.visible = false; });
}

} // namespace game
