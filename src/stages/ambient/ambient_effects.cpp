/*
 * Strips the game room of the emitters that the level's profile or the effects setting rules out.
 * It only destroys and creates nothing, so a later call for another level cannot bring back what
 * an earlier one removed.
 */
#include "stages/ambient/ambient_effects.hpp"

#include "stages/ambient/o_ctr_fireworks.hpp"
#include "stages/ambient/o_ctr_smoke.hpp"
#include "stages/ambient/o_planet_rotating.hpp"
#include "stages/ambient/o_space_effects.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

void keepAmbientEffectsOf(Game& game, int level) {
    const bool effects = startUpCommonVars(game.state()).offEffects == 0;
    const LevelProfile& profile = levelProfile(level);
    if (!(profile.smoke && effects)) game.destroyAll<o_ctr_smoke>();
    if (!(profile.inSpace && effects)) {
        game.destroyAll<o_planet_rotating>();
        game.destroyAll<o_space_effects>();
        game.destroyAll<o_ctr_fireworks>();
    }
}

} // namespace game
