#pragma once
// Desert Town: level 1, first in the table; swords.
#include "startup/levels/o_Level.hpp"

namespace game {

class o_Level01 : public o_Level {
    OVRA_OBJECT(o_Level01, o_Level)
public:
    void onCreate() override;
};

} // namespace game
