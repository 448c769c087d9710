#pragma once
// A spectator in the stands who cheers long (6 to 20 plays) before a short rest.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_A_person : public PlayBursts {
    OVRA_OBJECT(o_arena_A_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.2, 0.4, 6, 20, 5, 10, 0.2, 0.4};
    o_arena_A_person();
};

} // namespace game
