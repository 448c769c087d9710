#pragma once
// Outer Space: level 5, last in the table; lightsabers.
#include "startup/levels/o_Level.hpp"

namespace game {

class o_Level04 : public o_Level {
    OVRA_OBJECT(o_Level04, o_Level)
public:
    void onCreate() override;
};

} // namespace game
