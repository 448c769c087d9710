#pragma once
// Umbrella Girl's picture: in her panel, and in the row once she is bought.
#include "screens/shop/o_character.hpp"

namespace game {

class o_umbrellaGirl : public o_character {
    OVRA_OBJECT(o_umbrellaGirl, o_character)
public:
    void onCreate() override;
};

} // namespace game
