#pragma once
// Small effects other parts of the game make on demand: a two-line floating text, and the fader
// that fades out every instance of an object type.
#include <string>

#include "engine/type_info.hpp"

namespace game {

class Game;
class o_floating_text;

// Shows text1 at (x, y) and text2 30 px below it, in front of everything, for `frames` frames.
// The text stays in the room, invisible, once its time has run out.
o_floating_text& showFloatingText(Game& game, double x, double y, std::string text1, std::string text2,
                                  int frames);
// Fades out every instance of `type` (and of its derived types) over 75 frames.
void fadeOut(Game& game, const engine::TypeInfo* type);

} // namespace game
