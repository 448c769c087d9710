#include "run/hazards/hazard_contact.hpp"

#include "run/continue_offer.hpp"
#include "run/o_balloon.hpp"
#include "run/run_outcome.hpp"
#include "startup/game.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace game {

// The order matters: the hit is reported to analytics on every frame of contact that gets past
// the developer switch, even while the balloon is invincible; a life is spent before anything is
// removed, so the hazard stays in flight after "Saved!".
void hazardContact(GameObject& hazard, std::string_view action) {
    Game& game = hazard.game();
    RunVars& s = runVars(game.state());
    if (s.isGameOver || s.isInContinueMode) return;
    if (startUpVars(game.state()).hitActive == 0) return;
    if (startUpVars(game.state()).use_GA_Tracking == 1) game.services().analyticsEvent("Hit", action);
    if (s.isInvincible) return;
    if (s.myLives > 0) {
        liveSaved(game, hazard);
        return;
    }
    hazard.destroy(); // a rocket takes its flame with it
    if (showContinue(game)) {
        contWindow(game);
        return;
    }
    crash(game, game.first<o_balloon>(), GameOverAt::Now);
}

} // namespace game
