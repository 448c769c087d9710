/*
 * Hands PlayBursts person B's pattern, but with 0.3 as its last value.
 */
#include "stages/arena/o_arena_G_person.hpp"

namespace game {

o_arena_G_person::o_arena_G_person() : PlayBursts(kPattern, "spr_arena_personG") {}

} // namespace game
