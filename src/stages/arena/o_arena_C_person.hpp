#pragma once
// A spectator, there in some runs only, who cheers in short bursts with short rests.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_C_person : public PlayBursts {
    OVRA_OBJECT(o_arena_C_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.1, 0.2, 1, 4, 3, 8, 0.2, 0.4};
    o_arena_C_person();
};

} // namespace game
