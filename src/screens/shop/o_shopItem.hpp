#pragma once
// One character for sale: its price, the character it sells and whether it was bought. Made by
// the shop record and living as long as it does.
#include "startup/game.hpp"

namespace game {

class o_shopItem : public GameObject {
    OVRA_OBJECT(o_shopItem, GameObject)
public:
    o_shopItem() {
        persistent = true;
        visible = false;
    }
    void describe(nlohmann::ordered_json& out) const override;

    int bought = 0;
    int coinsNeeded = -1; // price in coins; -1 until set
    int whoAmI = -1;      // the character number it sells
};

} // namespace game
