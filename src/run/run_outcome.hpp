#pragma once
// How a run is settled: a hit absorbed by a life, the balloon's crash, the game-over sequence
// (once per run), and the end of a level or the switch into endless mode.
#include "engine/instance.hpp"
#include "engine/sprite.hpp"

namespace game {

class Game;
class o_balloon;
class o_ctr_main;

// A hit absorbed by a held life (or an accepted continue): three seconds of invincibility, the
// balloon blinking and "Saved!" beside the caller (the balloon, the bird or rocket that hit it,
// or the run controller).
void liveSaved(Game& game, const engine::Instance& caller);
// The balloon's crash: it falls with its crash image, every sound stops, the crash sound plays.
void game_over_start(o_balloon& balloon);
// The game-over sequence: play stops and hides, coins are saved, an ad may show, the game over
// panel opens, the high score is handled. Runs at most once per run; later requests do nothing.
void game_over(Game& game);

// When the game-over sequence follows a crash. A hazard's hit (a bird, a rocket, an insect) ends
// the run at once, inside the contact; a column, the room's edge and a declined continue mark
// the run as over, and the run controller's draw in the same frame runs the sequence.
enum class GameOverAt { Now, RunControllerDraw };

// The one way from a crash to game_over: the balloon's crash (game_over_start, when there is a
// balloon), then the game-over sequence at `at`.
void crash(Game& game, o_balloon* balloon, GameOverAt at);
// The run is over, the balloon falling its own way (it left the room): the game-over sequence at `at`.
void endRun(Game& game, GameOverAt at);
// The run controller's draw: runs the game-over sequence of a run marked as over, once.
void gameOverAtDraw(const o_ctr_main& ctr);
// The end of a level after its closing wave: stars, best values and coins saved, the level
// completed panel opened, the next level unlocked and selected. For the last level completed
// again since the title screen, the run goes on in endless mode instead.
void levelCompleted(Game& game);

// The crash image for the selected character: a burst balloon (one of two) for the default
// character, the crashed rocket pack for Rocket Man, the sinking image for anyone else.
engine::Sprite crashSprite(Game& game);

} // namespace game
