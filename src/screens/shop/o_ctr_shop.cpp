/*
 * Runs the shop screen from its setup to a purchase. onCreate() builds the panels and the row of
 * characters; openConfirmation() opens the window and remembers the item in buyingItem; buy()
 * completes the purchase from that id, and closeConfirmation() ends the window with or without
 * one. The offers, the record's items, panels and rowPictures are matched by index, so one place
 * must mean the same character in all four.
 */
#include "screens/shop/o_ctr_shop.hpp"

#include "screens/hud/o_numCoins.hpp"
#include "screens/shop/character_pictures.hpp"
#include "screens/shop/characters.hpp"
#include "screens/shop/o_RM_text.hpp"
#include "screens/shop/o_character.hpp"
#include "screens/shop/o_confirmItem.hpp"
#include "screens/shop/o_itemUI.hpp"
#include "screens/shop/o_shopItem.hpp"
#include "screens/shop/o_shopItems.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/store.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {

// A panel selling `item`, with a hidden picture of its character until the refresh puts it in.
engine::InstanceId makePanel(Game& game, const ShopOffer& offer, double y, engine::InstanceId item) {
    o_itemUI& panel = game.create<o_itemUI>(offer.panelX, y);
    panel.itemName = std::string(sGetText(startUpCommonVars(game.state()).lang, offer.nameText));
    panel.shopItem = item;
    o_character& pic = offer.makePicture(game, offer.panelX, y);
    pic.visible = false;
    panel.charObj = pic.id();
    // Comes last, once the panel has its item and its picture to work with.
    panel.refresh();
    return panel.id();
}

engine::InstanceId rowPicture(Game& game, const ShopOffer& offer, double y) {
    o_character& pic = offer.makePicture(game, offer.rowX, y);
    // Set after creation, because o_character::onCreate() starts a picture as unavailable. The
    // callers make a row picture here for bought characters only, so a tap may select it.
    pic.available = 1;
    return pic.id();
}

} // namespace

void o_ctr_shop::onCreate() {
    Game& gm = game();
    TitleVars& s = titleVars(g());
    gm.create<o_numCoins>(world().roomWidth() - 80.0, 38);
    confirmWindowOpen = 0;
    buyingItem = 0;

    o_shopItems* rec = shopRecord(gm);
    const std::span<const ShopOffer> offers = shopOffers();
    // Both lists get a place for each offer, filled with 0, so an index stays valid for a
    // character that is not bought yet.
    panels.assign(offers.size(), 0);
    rowPictures.assign(offers.size(), 0);
    // An offer beyond the end of shopItem still gets its panel, with 0 as its item.
    for (std::size_t i = 0; i < offers.size(); ++i)
        panels[i] = makePanel(gm, offers[i], kPanelY, i < s.shopItem.size() ? s.shopItem[i] : 0);

    charDef = gm.create<o_defaultChar>(kDefaultX, kDefaultY).id();
    o_rocketChar& rocket = gm.create<o_rocketChar>(kRocketX, kRowY);
    charRocket = rocket.id();
    // Rocket Man stands in the row either way. While he is locked a tap on him just plays the
    // locked sound, and the tag is placed beside him.
    if (outerSpaceUnlocked(gm))
        rocket.available = 1;
    else
        gm.create<o_RM_text>(kNoteX, kNoteY);
    // Characters not bought leave a gap in the row and a 0 in rowPictures; buy() fills both in
    // later. Without a shop record none counts as bought.
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (const o_shopItem* item = rec ? rec->item(i) : nullptr; item && item->bought == 1)
            rowPictures[i] = rowPicture(gm, offers[i], kRowY);

    // Must follow the creation of the row, since it marks the pictures that exist at this moment.
    // It leaves the balloon's sprites alone.
    selectCharacter(gm, rec ? rec->selectedChar : kDefaultChar);
}

void o_ctr_shop::openConfirmation(o_shopItem& item) {
    confirmWindowOpen = 1;
    o_confirmItem& window = game().create<o_confirmItem>(windowX(), windowY());
    // Kept as an id and not a pointer, so buy() can find out whether the item still exists.
    buyingItem = item.id();
    window.price = item.coinsNeeded;
    if (const CharacterInfo* c = characterInfo(item.whoAmI))
        window.picture = world().sprite(std::string(c->portrait));
    // The name comes from the panel that sells the item, where it is already in the player's
    // language. If no panel matches, it stays empty.
    for (engine::InstanceId panel : panels)
        if (const o_itemUI* p = game().find<o_itemUI>(panel); p && p->shopItem == item.id())
            window.itemName = p->itemName;
}

// Finds the item's place in the record and uses it for the offer, the panel and the row picture.
// For Helicopter at place 1, offer 1 gives stored item 2 and a picture at 330 in the row, and the
// item's own price is taken from the coins. If the item or the record cannot be found, no coins
// are taken and the window closes.
void o_ctr_shop::buy() {
    Game& gm = game();
    StartUpVars& s = startUpVars(g());
    StartUpCommonVars& common = startUpCommonVars(g());
    o_shopItem* item = gm.find<o_shopItem>(buyingItem);
    o_shopItems* rec = shopRecord(gm);
    if (common.soundEffectsOn == 1) world().audio().play("snd_cash_register", 1, false);
    const std::span<const ShopOffer> offers = shopOffers();
    std::size_t i = 0;
    while (item && rec && i < rec->items.size() && rec->items[i] != item->id())
        ++i;
    if (item && rec && i < offers.size() && i < panels.size()) {
        const ShopOffer& offer = offers[i];
        rec->boughtItem = offer.storedItem;
        o_character& pic = offer.makePicture(gm, offer.rowX, kRowY);
        rowPictures[i] = pic.id();
        if (s.use_GA_Tracking == 1)
            if (const CharacterInfo* c = characterInfo(offer.character))
                world().services().analyticsEvent("Buy", c->analyticsName);
        pic.available = 1;
        // Set before the panel's refresh, so that the panel can show the item as sold.
        item->bought = 1;
        if (o_itemUI* panel = gm.find<o_itemUI>(panels[i])) panel->refresh();
        saveItem(gm, rec->boughtItem);
        // 1 and 2 are the storedItem numbers of the two offers. The test follows saveItem(), so
        // that the item just bought can count towards it.
        if (readItemBought(gm, 1) && readItemBought(gm, 2)) gm.records().everyCharacterBought();
        // The new character is selected at once, by the same steps as a tap in the row. Its
        // picture had to be created first, or there would be nothing to mark.
        selectCharacter(gm, item->whoAmI);
        setCharacter(gm, item->whoAmI);
        rec->selectedChar = item->whoAmI;
        rec->onUserEvent(o_shopItems::kSaveSelection);
        s.numCoins -= item->coinsNeeded;
    }
    closeConfirmation();
}

// Destroying the window takes its buttons along. buyingItem keeps its old id until the next window
// opens, so confirmWindowOpen is what tells whether a purchase is pending.
void o_ctr_shop::closeConfirmation() {
    game().destroyAll<o_confirmItem>();
    confirmWindowOpen = 0;
}

void o_ctr_shop::onKeyPressed(int key) {
    if (key != engine::keys::Back) return;
    // Back closes an open window first; it takes a second press to leave the shop for the start
    // room.
    if (confirmWindowOpen == 1)
        closeConfirmation();
    else
        world().gotoRoom(rm_start());
}

void o_ctr_shop::onDraw(engine::Draw& d) {
    const StartUpCommonVars& common = startUpCommonVars(g());
    const double w = world().roomWidth(), h = world().roomHeight();
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::white);
    sSetFont(world(), common.fontGame);
    d.setValign(engine::VAlign::Bottom); // centred, its foot over the panels
    d.setHalign(engine::HAlign::Center);
    d.text(w / 2, h / 6, sGetText(common.lang, 3));
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    // The coming-soon picture and the purchase window share one place, so the picture gives way
    // while the window is open.
    if (confirmWindowOpen == 0) {
        d.sprite(world().sprite("spr_coming"), 0, windowX(), windowY());
        sSetFont(game(), kFontStandard);
        draw_text_outlined(d, windowX() + 25, windowY() + 62, sGetText(common.lang, 4), engine::colors::white,
                           engine::colors::black);
    }
    sSetFont(world(), common.fontGameSmall);
    // Its foot on the line: the row of characters stands right under it.
    d.setValign(engine::VAlign::Bottom);
    d.text(40, h - 150, sGetText(common.lang, 5));
    d.setValign(engine::VAlign::Top);
    // The same condition placed the padlock tag in onCreate(). The text is positioned from Rocket
    // Man's picture, 20 to the left and 50 below, so it follows if he is moved.
    if (!outerSpaceUnlocked(game()))
        if (const o_character* rocket = game().find<o_character>(charRocket)) {
            sSetFont(game(), kFontSmallPrint);
            draw_text_outlined(d, rocket->x - 20, rocket->y + 50, sGetText(common.lang, 6),
                               engine::colors::white, engine::colors::black);
        }
}

void o_ctr_shop::describe(nlohmann::ordered_json& out) const {
    out["confirmWindowOpen"] = confirmWindowOpen;
    out["buyingItem"] = buyingItem;
    out["panels"] = panels;
    out["charDef"] = charDef;
    out["charRocket"] = charRocket;
    out["rowPictures"] = rowPictures;
}

} // namespace game
