#pragma once
// A spectator on the upper rows who rests long between a few waves.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_G_person : public PlayBursts {
    OVRA_OBJECT(o_arena_G_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.1, 0.2, 1, 4, 8, 15, 0.2, 0.3};
    o_arena_G_person();
};

} // namespace game
