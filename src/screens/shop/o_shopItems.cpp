#include "screens/shop/o_shopItems.hpp"

#include "screens/shop/characters.hpp"
#include "screens/shop/o_shopItem.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/store.hpp"

namespace game {

namespace {
o_shopItem& makeItem(Game& game, int price, int character) {
    o_shopItem& item = game.create<o_shopItem>(0, 0);
    item.coinsNeeded = price;
    item.whoAmI = character;
    return item;
}
} // namespace

void o_shopItems::onCreate() {
    boughtItem = -1;
    selectedChar = 0;
    indGirl = 0;
    indHeli = 1;
    girl = makeItem(game(), kUmbrellaGirlPrice, kUmbrellaGirl).id();
    heli = makeItem(game(), kHelicopterPrice, kHelicopter).id();
    titleVars(g()).shopItem[static_cast<std::size_t>(indGirl)] = girl;
    titleVars(g()).shopItem[static_cast<std::size_t>(indHeli)] = heli;
    loadBought();
    loadSelection();
}

void o_shopItems::onUserEvent(int n) {
    switch (n) {
    case kLoadBought:
        loadBought();
        break;
    case kLoadSelection:
        loadSelection();
        break;
    case kSaveSelection:
        saveSelectedChar(game(), selectedChar);
        break;
    default:
        break;
    }
}

void o_shopItems::loadBought() {
    if (o_shopItem* i = girlItem()) i->bought = readItemBought(game(), 1) ? 1 : 0;
    if (o_shopItem* i = heliItem()) i->bought = readItemBought(game(), 2) ? 1 : 0;
}

// A stored choice of a character that is not bought, or of no character at all, falls back to
// the default character.
void o_shopItems::loadSelection() {
    int c = readSelectedChar(game());
    const o_shopItem* g1 = girlItem();
    const o_shopItem* h = heliItem();
    if ((c == kUmbrellaGirl && !(g1 && g1->bought)) || (c == kHelicopter && !(h && h->bought)))
        c = kDefaultChar;
    if (c < 0 || c >= kCharacterCount) c = kDefaultChar;
    selectedChar = c;
    setCharacter(game(), c);
}

// Its items go with it.
void o_shopItems::onDestroy() {
    if (o_shopItem* i = girlItem()) i->destroy();
    if (o_shopItem* i = heliItem()) i->destroy();
}

o_shopItem* o_shopItems::girlItem() const {
    return game().find<o_shopItem>(girl);
}

o_shopItem* o_shopItems::heliItem() const {
    return game().find<o_shopItem>(heli);
}

void o_shopItems::describe(nlohmann::ordered_json& out) const {
    out["boughtItem"] = boughtItem;
    out["selectedChar"] = selectedChar;
    out["indGirl"] = indGirl;
    out["indHeli"] = indHeli;
    out["girl"] = girl;
    out["heli"] = heli;
}

o_shopItems& makeShopRecord(Game& game) {
    if (o_shopItems* old = shopRecord(game)) old->destroy();
    o_shopItems& rec = game.create<o_shopItems>(0, 0);
    titleVars(game.state()).shop = rec.id();
    return rec;
}

o_shopItems* shopRecord(Game& game) {
    return game.find<o_shopItems>(titleVars(game.state()).shop);
}

} // namespace game
