#pragma once
// Clears the play, from one list: at either end of a run (removeObjects) puffs, pickups, the
// power-up countdown, the life icon, insects, birds and the scenery animals go, and the pause
// button is hidden; rockets keep flying. For the continue offer (clearForContinue) the columns,
// puffs, pickups, the countdown and the birds go, and the scenery stays.
namespace game {

class Game;

void removeObjects(Game& game);
void clearForContinue(Game& game);

} // namespace game
