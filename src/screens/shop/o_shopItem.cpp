/*
 * Writes the item's sale state as JSON, under the fields' own names.
 */
#include "screens/shop/o_shopItem.hpp"

namespace game {

void o_shopItem::describe(nlohmann::ordered_json& out) const {
    out["bought"] = bought;
    out["coinsNeeded"] = coinsNeeded;
    out["whoAmI"] = whoAmI;
}

} // namespace game
