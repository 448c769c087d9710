/*
 * Opens the address directly, with no pointer position or release involved.
 */
#include "screens/credits/o_link.hpp"

namespace game {

void o_link::pressFocused() {
    world().services().openUrl(address);
}

} // namespace game
