/*
 * Keeps the shop record and its item instances in step with shopOffers() and with the stored
 * choices. Creation makes an item for each offer, puts the ids in the title variables, then loads
 * the bought flags and the selection. Other code reaches the record through the id kept in the
 * title variables.
 */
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
    items.clear();
    // Position i in items belongs to offer i; item(), both loaders and describe() pair the two by
    // index, so the order must not change.
    for (const ShopOffer& offer : shopOffers())
        items.push_back(makeItem(game(), offer.price, offer.character).id());
    titleVars(g()).shopItem = items;
    // The flags come first because loadSelection() rejects a character whose flag is 0. New items
    // start at 0, so in the other order a bought character would fall back to the default.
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
    for (std::size_t i = 0; i < shopOffers().size(); ++i)
        if (o_shopItem* it = item(i)) it->bought = readItemBought(game(), shopOffers()[i].storedItem) ? 1 : 0;
}

// A stored choice of a character that is not bought, or of no character at all, falls back to
// the default character.
void o_shopItems::loadSelection() {
    int c = readSelectedChar(game());
    for (std::size_t i = 0; i < shopOffers().size(); ++i) {
        const o_shopItem* it = item(i);
        // A missing item counts as not bought.
        if (c == shopOffers()[i].character && !(it && it->bought)) c = kDefaultChar;
    }
    // Catches numbers outside 0 to kCharacterCount - 1, such as -1, which match no offer above.
    if (c < 0 || c >= kCharacterCount) c = kDefaultChar;
    selectedChar = c;
    setCharacter(game(), c);
}

// Its items go with it.
void o_shopItems::onDestroy() {
    // The items are persistent, so a room change does not clear them; without this loop each new
    // record would leave the previous set behind.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (o_shopItem* it = item(i)) it->destroy();
}

o_shopItem* o_shopItems::item(std::size_t index) const {
    return index < items.size() ? game().find<o_shopItem>(items[index]) : nullptr;
}

// Each offer's place in shopItem, then each item, under the names the offers give.
void o_shopItems::describe(nlohmann::ordered_json& out) const {
    out["boughtItem"] = boughtItem;
    out["selectedChar"] = selectedChar;
    const std::span<const ShopOffer> offers = shopOffers();
    for (std::size_t i = 0; i < offers.size() && i < items.size(); ++i)
        out[std::string(offers[i].indexField)] = i;
    for (std::size_t i = 0; i < offers.size() && i < items.size(); ++i)
        out[std::string(offers[i].itemField)] = items[i];
}

o_shopItems& makeShopRecord(Game& game) {
    // The old record is found through the stored id, so it has to go before that id is overwritten
    // below.
    if (o_shopItems* old = shopRecord(game)) old->destroy();
    o_shopItems& rec = game.create<o_shopItems>(0, 0);
    titleVars(game.state()).shop = rec.id();
    return rec;
}

o_shopItems* shopRecord(Game& game) {
    return game.find<o_shopItems>(titleVars(game.state()).shop);
}

} // namespace game
