#pragma once
// The default character's picture: always available.
#include "screens/shop/o_character.hpp"

namespace game {

class o_defaultChar : public o_character {
    OVRA_OBJECT(o_defaultChar, o_character)
public:
    void onCreate() override;
};

} // namespace game
