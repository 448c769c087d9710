/*
 * Hands PlayBursts a pattern that matches person G's except for the last value.
 */
#include "stages/arena/o_arena_B_person.hpp"

namespace game {

o_arena_B_person::o_arena_B_person() : PlayBursts(kPattern, "spr_arena_personB") {}

} // namespace game
