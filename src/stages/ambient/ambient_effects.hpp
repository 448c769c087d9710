#pragma once
// Which ambient emitters a level keeps. All of them stand in the game room from its start; the
// level preparation keeps the smoke only in Desert Town, and the planets, sparkles and fireworks
// only in Outer Space, both only while effects are on, and removes the rest.
#include "startup/game.hpp"

namespace game {

void keepAmbientEffectsOf(Game& game, int level);

} // namespace game
