/*
 * Runs the base setup, then takes kDefaultChar's portrait and is available without a purchase.
 */
#include "screens/shop/o_defaultChar.hpp"

#include "screens/shop/characters.hpp"

namespace game {

void o_defaultChar::onCreate() {
    o_character::onCreate();
    whoAmI = kDefaultChar;
    usePortraitOf(whoAmI);
    available = 1;
}

} // namespace game
