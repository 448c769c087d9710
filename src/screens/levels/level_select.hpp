#pragma once
// The level select's layout and title, which the level-table builder applies when it stands in
// the level select room: every level but the last on a two-column grid in table order, the last
// one centred under it.
#include "engine/draw.hpp"

namespace game {

class Game;

// Makes one tile per level of the table, from the levels as they are now.
void layOutLevelTiles(Game& game);
// "Select a Level" above the tiles.
void drawLevelSelectTitle(Game& game, engine::Draw& d);

} // namespace game
