#pragma once
// Arena: level 2, second in the table (the type names do not follow the level numbers); arena swords.
#include "startup/levels/o_Level.hpp"

namespace game {

class o_Level05 : public o_Level {
    OVRA_OBJECT(o_Level05, o_Level)
public:
    void onCreate() override;
};

} // namespace game
