/*
 * Runs the base setup first, then takes kUmbrellaGirl's number and portrait.
 */
#include "screens/shop/o_umbrellaGirl.hpp"

#include "screens/shop/characters.hpp"

namespace game {

void o_umbrellaGirl::onCreate() {
    o_character::onCreate();
    whoAmI = kUmbrellaGirl;
    usePortraitOf(whoAmI);
}

} // namespace game
