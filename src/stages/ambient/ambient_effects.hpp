#pragma once
// Which ambient emitters a level keeps. All of them stand in the game room from its start; the
// level preparation keeps the smoke where the level's profile has it (Desert Town), and the
// planets, sparkles and fireworks in space (Outer Space), both only while effects are on, and
// removes the rest.
#include "startup/game.hpp"

namespace game {

void keepAmbientEffectsOf(Game& game, int level);

} // namespace game
