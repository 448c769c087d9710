/*
 * Destroys the run's loose objects type by type; game_over and levelCompleted both call it while
 * settling a run. Column pieces, the balloon and the score display are not touched here: game_over
 * hides the pieces and the score, and levelCompleted destroys the balloon and the score.
 */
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
#include "stages/ancient/o_dolphin.hpp"
#include "stages/desert/o_L_camel.hpp"
#include "stages/desert/o_R_camel.hpp"
#include "stages/desert/o_kidsPlaying.hpp"
#include "stages/effects/o_countdown.hpp"
#include "stages/mountain/o_mountain_goat.hpp"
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
    game.destroyAll<o_dolphin>();
    game.destroyAll<o_L_camel>();
    game.destroyAll<o_R_camel>();
    // Only the icon goes; g.myLives keeps its value.
    game.destroyAll<o_showLive>();
    game.destroyAll<o_insect>();
    game.destroyAll<o_bird>();
    game.destroyAll<o_heart01>();
    game.destroyAll<o_kidsPlaying>();
    game.destroyAll<o_mountain_goat>();
    // Hidden, not destroyed, so the same button can be made visible again.
    game.forEach<obj_pause>([](obj_pause& p) { p.visible = false; });
}

} // namespace game
