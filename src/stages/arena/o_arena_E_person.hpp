#pragma once
// A spectator who cheers long between rests, like the one in the middle of the stands.
#include "stages/arena/play_bursts.hpp"

namespace game {

class o_arena_E_person : public PlayBursts {
    OVRA_OBJECT(o_arena_E_person, PlayBursts)
public:
    static constexpr BurstPattern kPattern{0.2, 0.4, 6, 20, 6, 12, 0.2, 0.4};
    o_arena_E_person();
};

} // namespace game
