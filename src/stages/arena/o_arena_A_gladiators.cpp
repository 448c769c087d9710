/*
 * Gives the shared gladiator class the sprite name that sets this pair apart.
 */
#include "stages/arena/o_arena_A_gladiators.hpp"

namespace game {

o_arena_A_gladiators::o_arena_A_gladiators() : o_gladiators("spr_arena_gladiatorsA") {}

} // namespace game
