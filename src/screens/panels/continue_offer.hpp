#pragma once
// The continue offer after a hit with no life left. The window with its three choices (a video,
// 20 coins, or no) comes with the continue screen; until then no continue is offered.
namespace game {

class Game;

// 1 when a continue may be offered now, else 0.
bool showContinue(Game& game);
// Opens the offer: the run holds still while the player is asked. Without a window to ask in,
// the offer counts as declined at once, and the run controller ends the run 5 frames later as it
// does after a declined offer.
void contWindow(Game& game);
// Closes the offer (the run controller does, 5 frames after the answer): the run leaves
// continue mode.
void closeContinueWindow(Game& game);

} // namespace game
