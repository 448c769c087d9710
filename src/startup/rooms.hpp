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
// The level select: a tile per level (screens/levels/rm_levels.cpp).
const engine::RoomDef& rm_levels();
// The shop: the characters for sale and the character row (screens/shop/rm_shop.cpp).
const engine::RoomDef& rm_shop();
// The credits: version, sprite credit and the maker's links (screens/credits/rm_credits.cpp).
const engine::RoomDef& rm_credits();
// The settings: the effects switch and the player's preferences (screens/settings/rm_settings.cpp).
const engine::RoomDef& rm_settings();
// The player's own leaderboard: the best runs of each level (screens/leaderboard/rm_leaderboard.cpp).
const engine::RoomDef& rm_leaderboard();
// The achievements and their badges (screens/achievements/rm_achievements.cpp).
const engine::RoomDef& rm_achievements();

class Game;
// Where the levels and shop buttons lead, on the title and on the end-of-run panels
// (screens/room_routes.cpp): the level select at once, the shop through one of the three room
// transitions, each with its analytics screen view when tracking is on.
void goToLevelSelect(Game& game);
void goToShop(Game& game);
// Whether the shop has a character the coin balance can pay for (the panels' shop button then
// hints at it).
bool shopHasAffordableItem(Game& game);
// The credits, through one of the three room transitions.
void goToCredits(Game& game);

} // namespace game
