#pragma once
// A spectator who cheers now and then: a few plays, then a long rest.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_B_person : public PlayBursts {
    OVRA_OBJECT(o_arena_B_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.1, 0.2, 1, 4, 8, 15, 0.2, 0.4};
    o_arena_B_person();
};

} // namespace game
