/*
 * Runs the base setup first, then takes kRocketMan's number and portrait.
 */
#include "screens/shop/o_rocketChar.hpp"

#include "screens/shop/characters.hpp"

namespace game {

void o_rocketChar::onCreate() {
    o_character::onCreate();
    whoAmI = kRocketMan;
    usePortraitOf(whoAmI);
}

} // namespace game
