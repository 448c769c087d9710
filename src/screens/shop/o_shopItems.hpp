#pragma once
// The shop record: which characters were bought and which one is selected. The title makes a new
// one on every visit (the one before goes with its items); it outlives every room until then.
// Its user events are its stored operations: 0 loads the bought flags, 3 loads the selection
// (and applies it), 4 saves the selection.
#include <vector>

#include "startup/game.hpp"

namespace game {

class o_shopItem;

class o_shopItems : public GameObject {
    OVRA_OBJECT(o_shopItems, GameObject)
public:
    static constexpr int kLoadBought = 0;
    static constexpr int kLoadSelection = 3;
    static constexpr int kSaveSelection = 4;

    o_shopItems() {
        persistent = true;
        visible = false;
    }
    void onCreate() override;
    void onUserEvent(int n) override;
    void onDestroy() override;
    void describe(nlohmann::ordered_json& out) const override;

    int boughtItem = -1; // the stored item number just bought (1 Umbrella Girl, 2 Helicopter), -1 none
    int selectedChar = 0;
    std::vector<engine::InstanceId> items; // one a character for sale, in shopOffers() order

    // The item of the offer at `index` in shopOffers(); nullptr for no such offer.
    o_shopItem* item(std::size_t index) const;

private:
    void loadBought();
    void loadSelection();
};

// Replaces the game's shop record with a new one (the title does this on every visit).
o_shopItems& makeShopRecord(Game& game);
// The game's shop record; nullptr before the title first made one.
o_shopItems* shopRecord(Game& game);

} // namespace game
