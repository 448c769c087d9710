/*
 * Hands PlayBursts its pattern, a static constant and so ready before the base is constructed.
 */
#include "stages/arena/o_arena_A_person.hpp"

namespace game {

o_arena_A_person::o_arena_A_person() : PlayBursts(kPattern, "spr_arena_personA") {}

} // namespace game
