/*
 * Hands PlayBursts person A's pattern with rests of 6 to 12, not 5 to 10.
 */
#include "stages/arena/o_arena_E_person.hpp"

namespace game {

o_arena_E_person::o_arena_E_person() : PlayBursts(kPattern, "spr_arena_personE") {}

} // namespace game
