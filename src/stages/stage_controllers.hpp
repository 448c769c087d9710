#pragma once
// The levels' stage controllers by their type names, as the level profiles name them.
#include <string_view>

namespace game {

class Game;

// Creates the controller named `type` at (10, 10); false (and nothing made) for a name it does not
// know. A new level's controller is one line in the list behind this.
bool createStageController(Game& game, std::string_view type);

} // namespace game
