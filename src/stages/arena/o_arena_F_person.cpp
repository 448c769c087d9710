/*
 * Hands PlayBursts its sprite and a pattern with rests of 4 to 9.
 */
#include "stages/arena/o_arena_F_person.hpp"

namespace game {

o_arena_F_person::o_arena_F_person() : PlayBursts(kPattern, "spr_arena_personF") {}

} // namespace game
