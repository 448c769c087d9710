#pragma once
// Ancient City: level 3; spears.
#include "startup/levels/o_Level.hpp"

namespace game {

class o_Level02 : public o_Level {
    OVRA_OBJECT(o_Level02, o_Level)
public:
    void onCreate() override;
};

} // namespace game
