/*
 * Hands PlayBursts a pattern that differs from person D's only in its rest range.
 */
#include "stages/arena/o_arena_C_person.hpp"

namespace game {

o_arena_C_person::o_arena_C_person() : PlayBursts(kPattern, "spr_arena_personC") {}

} // namespace game
