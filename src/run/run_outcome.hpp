#pragma once
// How a run is settled: a hit absorbed by a life, the balloon's crash, the game-over sequence
// (once per run), and the end of a level or the switch into endless mode.
#include "engine/instance.hpp"
#include "engine/sprite.hpp"

namespace game {

class Game;
class o_balloon;

// A hit absorbed by a held life (or an accepted continue): three seconds of invincibility, the
// balloon blinking and "Saved!" beside the caller (the balloon, the bird or rocket that hit it,
// or the run controller).
void liveSaved(Game& game, const engine::Instance& caller);
// The balloon's crash: it falls with its crash image, every sound stops, the crash sound plays.
void game_over_start(o_balloon& balloon);
// The game-over sequence: play stops and hides, coins are saved, an ad may show, the game over
// panel opens, the high score is handled. Runs at most once per run; later requests do nothing.
void game_over(Game& game);
// The end of a level after its closing wave: stars, best values and coins saved, the level
// completed panel opened, the next level unlocked and selected. For the last level completed
// again since the title screen, the run goes on in endless mode instead.
void levelCompleted(Game& game);

// The crash image for the selected character: a burst balloon (one of two) for the default
// character, the crashed rocket pack for Rocket Man, the sinking image for anyone else.
engine::Sprite crashSprite(Game& game);

} // namespace game
