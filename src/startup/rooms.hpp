#pragma once
// Every room of the game, declared in one place. Each room's layout (what it places, in which
// order) is defined in the folder of the part of the game that owns it; a button that only
// changes room includes this header, not the owner's files. Rooms are compared by identity
// (`world().room() == &rm_game()`), never by name.
#include "engine/room.hpp"

namespace game {

// The boot room: holds only the start-up object, which moves on to the title room
// (startup/rm_boot.cpp).
const engine::RoomDef& rm_boot();
// The title room: the hub of every menu (screens/title/rm_start.cpp).
const engine::RoomDef& rm_start();
// The game room: one run of the selected level (run/rm_game.cpp).
const engine::RoomDef& rm_game();

class Game;
// Where the end-of-run panels' levels and shop buttons lead (screens/room_routes.cpp). Until the
// level select and the shop rooms are built, both lead back to the title.
void goToLevelSelect(Game& game);
void goToShop(Game& game);
// Whether the shop has a character the coin balance can pay for (the panels' shop button then
// hints at it). Until the shop is built there is nothing to buy.
bool shopHasAffordableItem(Game& game);

} // namespace game
