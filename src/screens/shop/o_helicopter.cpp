/*
 * Runs the base setup first, then takes kHelicopter's number and portrait.
 */
#include "screens/shop/o_helicopter.hpp"

#include "screens/shop/characters.hpp"

namespace game {

void o_helicopter::onCreate() {
    o_character::onCreate();
    whoAmI = kHelicopter;
    usePortraitOf(whoAmI);
}

} // namespace game
