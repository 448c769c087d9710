#pragma once
// The continue offer after a hit with no life left: the run freezes, the screen is cleared of
// obstacles and pickups, and a small window drops in with three choices: watch a video, pay 20
// coins, or decline. The window hands the answer to the run controller (its continue decision,
// 5 frames later), which resumes the run with the balloon saved or ends it.
namespace game {

class Game;

// Continues accepted between two visits of the title screen.
constexpr int kMaxContinues = 5;

// Whether a continue may be offered now: not during the closing wave of a level, not in a
// level's first two runs, and not after five accepted since the title screen was last opened.
bool showContinue(Game& game);
// Opens the offer: the harp, the run frozen and cleared, and the continue window.
void contWindow(Game& game);
// Freezes and clears the run for the offer: the balloon stops and hides low in the room, the
// weather clears, no new columns come, and the columns, puffs and pickups and the birds go.
void contPause(Game& game);
// Closes the offer (the run controller does, 5 frames after the answer): the window and its
// buttons go and the run leaves continue mode.
void closeContinueWindow(Game& game);

} // namespace game
