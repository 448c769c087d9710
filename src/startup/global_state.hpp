#pragma once
// The one game-wide record of named variables, alive from start-up to the end of the game.
// (Filled in with every field, grouped by lifetime.)

namespace game {

struct GlobalState {};

} // namespace game
