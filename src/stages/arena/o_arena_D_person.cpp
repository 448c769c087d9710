/*
 * Hands PlayBursts its sprite and a pattern with rests of 6 to 12.
 */
#include "stages/arena/o_arena_D_person.hpp"

namespace game {

o_arena_D_person::o_arena_D_person() : PlayBursts(kPattern, "spr_arena_personD") {}

} // namespace game
