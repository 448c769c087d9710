#pragma once
// The Helicopter's picture: in its panel, and in the row once it is bought.
#include "screens/shop/o_character.hpp"

namespace game {

class o_helicopter : public o_character {
    OVRA_OBJECT(o_helicopter, o_character)
public:
    void onCreate() override;
};

} // namespace game
