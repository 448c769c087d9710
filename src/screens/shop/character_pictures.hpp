#pragma once
// The characters' picture types, one line each: a picture sets its character's number and
// portrait at creation; the default character's is always available. The names are the game's
// own (traces and state dumps show them).
#include "screens/shop/characters.hpp"
#include "screens/shop/o_character.hpp"

namespace game {

#define OVRA_CHARACTER_PICTURE(Name, Character, AlwaysAvailable)                                             \
    class Name : public o_character {                                                                        \
        OVRA_OBJECT(Name, o_character)                                                                       \
    public:                                                                                                  \
        void onCreate() override {                                                                           \
            o_character::onCreate();                                                                         \
            whoAmI = Character;                                                                              \
            usePortraitOf(whoAmI);                                                                           \
            if (AlwaysAvailable) available = 1;                                                              \
        }                                                                                                    \
    };

OVRA_CHARACTER_PICTURE(o_defaultChar, kDefaultChar, true)
OVRA_CHARACTER_PICTURE(o_rocketChar, kRocketMan, false)
OVRA_CHARACTER_PICTURE(o_umbrellaGirl, kUmbrellaGirl, false)
OVRA_CHARACTER_PICTURE(o_helicopter, kHelicopter, false)

#undef OVRA_CHARACTER_PICTURE

} // namespace game
