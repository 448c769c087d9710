/*
 * Adds only a sprite name; the behaviour comes from the base class.
 */
#include "stages/arena/o_arena_C_gladiators.hpp"

namespace game {

o_arena_C_gladiators::o_arena_C_gladiators() : o_gladiators("spr_arena_gladiatorsC") {}

} // namespace game
