#pragma once
// The spectator on the top row by the right-hand arches, cheering in long bursts.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_H_person : public PlayBursts {
    OVRA_OBJECT(o_arena_H_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.2, 0.4, 4, 12, 5, 10, 0.2, 0.4};
    o_arena_H_person();
};

} // namespace game
