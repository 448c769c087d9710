#pragma once
// A spectator higher up who cheers in short bursts.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_F_person : public PlayBursts {
    OVRA_OBJECT(o_arena_F_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.1, 0.2, 1, 4, 4, 9, 0.2, 0.4};
    o_arena_F_person();
};

} // namespace game
