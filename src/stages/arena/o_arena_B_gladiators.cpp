/*
 * Differs from the other pairs only in the sprite name passed on.
 */
#include "stages/arena/o_arena_B_gladiators.hpp"

namespace game {

o_arena_B_gladiators::o_arena_B_gladiators() : o_gladiators("spr_arena_gladiatorsB") {}

} // namespace game
