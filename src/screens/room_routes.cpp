#include "engine/transition.hpp"
#include "screens/shop/characters.hpp"
#include "startup/game.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_vars.hpp"

namespace game {

namespace {

// The shop and the credits open through a transition picked at random each time, from the
// logic stream: which one comes is part of the session and replays with it.
void goThroughTransition(Game& game, const engine::RoomDef& room) {
    const int pick = game.random().integer(0, engine::kTransitionEffectCount - 1);
    engine::Transition::goToRoomWith(game, room, static_cast<engine::TransitionEffect>(pick));
}

} // namespace

void goToLevelSelect(Game& game) {
    if (startUpVars(game.state()).use_GA_Tracking == 1) game.services().analyticsScreen("Levels Screen");
    game.gotoRoom(rm_levels());
}

void goToShop(Game& game) {
    if (startUpVars(game.state()).use_GA_Tracking == 1) game.services().analyticsScreen("Shop");
    goThroughTransition(game, rm_shop());
}

void goToCredits(Game& game) {
    goThroughTransition(game, rm_credits());
}

bool shopHasAffordableItem(Game& game) {
    return shopItemAvailable(game);
}

} // namespace game
