#include "startup/game.hpp"
#include "startup/rooms.hpp"

namespace game {

// The level select and the shop are not rooms of their own yet: their buttons lead to the title,
// which holds the start button.
void goToLevelSelect(Game& game) {
    game.gotoRoom(rm_start());
}

void goToShop(Game& game) {
    game.gotoRoom(rm_start());
}

bool shopHasAffordableItem(Game& /*game*/) {
    return false;
}

} // namespace game
