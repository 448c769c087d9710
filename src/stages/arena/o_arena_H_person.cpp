/*
 * Hands PlayBursts person A's pattern, but with 4 to 12 plays a burst.
 */
#include "stages/arena/o_arena_H_person.hpp"

namespace game {

o_arena_H_person::o_arena_H_person() : PlayBursts(kPattern, "spr_arena_personH") {}

} // namespace game
