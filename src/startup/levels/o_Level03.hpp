#pragma once
// Mountain Village: level 4; fire rings.
#include "startup/levels/o_Level.hpp"

namespace game {

class o_Level03 : public o_Level {
    OVRA_OBJECT(o_Level03, o_Level)
public:
    void onCreate() override;
};

} // namespace game
