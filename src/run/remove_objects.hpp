#pragma once
// Clears the play at either end of a run: puffs, pickups, the power-up countdown, the life icon,
// insects, birds and the scenery animals go, and the pause button is hidden. Rockets keep flying.
namespace game {

class Game;

void removeObjects(Game& game);

} // namespace game
