#pragma once
// One of the Arena's three pairs of sparring gladiators, with its own look.
#include "stages/arena/o_gladiators.hpp"

namespace game {

class o_arena_A_gladiators : public o_gladiators {
    OVRA_OBJECT(o_arena_A_gladiators, o_gladiators)
public:
    o_arena_A_gladiators();
};

} // namespace game
