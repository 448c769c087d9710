#pragma once
// A spectator on the lower rows who waves in short bursts.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_D_person : public PlayBursts {
    OVRA_OBJECT(o_arena_D_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.1, 0.2, 1, 4, 6, 12, 0.2, 0.4};
    o_arena_D_person();
};

} // namespace game
