#pragma once
// Rocket Man's picture: available once Outer Space is unlocked (the shop says so).
#include "screens/shop/o_character.hpp"

namespace game {

class o_rocketChar : public o_character {
    OVRA_OBJECT(o_rocketChar, o_character)
public:
    void onCreate() override;
};

} // namespace game
