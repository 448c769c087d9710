// The shop: the records, the panels and their purchase window, the character row, and the
// characters as the run then flies them.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "run/o_balloon.hpp"
#include "screens/menu_fixture.hpp"
#include "screens/shop/character_pictures.hpp"
#include "screens/shop/characters.hpp"
#include "screens/shop/o_RM_text.hpp"
#include "screens/shop/o_cancel.hpp"
#include "screens/shop/o_character.hpp"
#include "screens/shop/o_confirm.hpp"
#include "screens/shop/o_confirmItem.hpp"
#include "screens/shop/o_ctr_shop.hpp"
#include "screens/shop/o_itemUI.hpp"
#include "screens/shop/o_shopItem.hpp"
#include "screens/shop/o_shopItems.hpp"
#include "screens/text_boxes.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/store.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {

// Call this before bootMenu. The tests seed the file first and let the boot read the balance, so
// 150 here is the 150 the shop can spend. The amount is stored in the marked form storedValue
// makes, the same form a later check compares with the file.
void withCoins(MenuFixture& f, int coins) {
    f.edit([coins](engine::IniStore& ini) {
        ini.writeString("Temp", "init1", testing_support::storedValue(coins, kCoinsMarkers));
    });
}

// A failed ASSERT in a helper returns from the helper only, so the calling test runs on after it.
void openShop(MenuFixture& f) {
    f.game->gotoRoom(rm_shop());
    f.frames(1);
    ASSERT_EQ(f.roomName(), "rm_shop");
}

// The shop must be open: the panel is found through the ids the shop controller keeps, slot 0
// being the first row of the offers. It is looked up anew on each call, so no reference has to be
// held across a purchase.
o_itemUI& girlPanel(MenuFixture& f) {
    return *f.game->find<o_itemUI>(f.one<o_ctr_shop>().panels.at(0));
}

// The pictures of the character row (not those inside the panels).
std::vector<o_character*> row(Game& game) {
    std::vector<o_character*> out;
    game.forEach<o_character>([&](o_character& c) {
        // inItemPanel tells the two uses of o_character apart. The order is that of forEach, and
        // the tests rely on it: the default first, Rocket Man second, a bought character third.
        // Call row again after a purchase, as a list taken earlier lacks the new picture.
        if (c.inItemPanel == 0) out.push_back(&c);
    });
    return out;
}

} // namespace

TEST(Shop, FreshInstallPricesThePanelsAndRowsTheFreeCharacters) {
    MenuFixture f;
    f.bootMenu();
    openShop(f);
    f.frames(1);
    ASSERT_FALSE(f.texts("150").empty());
    ASSERT_FALSE(f.texts("300").empty());
    // back() is the last text found with these words. Where a text is outlined, the shadows come
    // before it, so the colour checked is that of the words and not of a shadow.
    EXPECT_EQ(f.texts("150").back().color, engine::colors::yellow) << "the price, in yellow";
    const auto pictures = row(*f.game);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->whoAmI, kDefaultChar);
    EXPECT_EQ(pictures[0]->selected, 1);
    EXPECT_EQ(pictures[1]->whoAmI, kRocketMan);
    EXPECT_EQ(pictures[1]->available, 0);
    EXPECT_TRUE(f.game->exists<o_RM_text>());
    EXPECT_EQ(f.texts("Unlock Outer#Space Level").size(), 0u) << "drawn as two lines";
    EXPECT_EQ(f.texts("Unlock Outer").size(), 5u) << "outlined: four shadows and the text";
    // Selected at 1.2 and fully opaque, the others at 1 and half opacity.
    bool bigDefault = false, fadedRocket = false;
    // The whole frame is searched, as the display list names sprites and not instances. Scale and
    // opacity are compared exactly, so 1.2 and 0.5 must reach the draw command as the same
    // doubles.
    for (const auto& c : f.game->displayList().cmds) {
        if (!c.sprite) continue;
        bigDefault = bigDefault || (c.sprite->name == "spr_char_default" && c.xscale == 1.2 && c.alpha == 1);
        fadedRocket =
            fadedRocket || (c.sprite->name == "spr_char_rocketMan" && c.xscale == 1 && c.alpha == 0.5);
    }
    EXPECT_TRUE(bigDefault);
    EXPECT_TRUE(fadedRocket);

    f.tapOn(*pictures[1]); // Rocket Man while Outer Space is locked
    // This is the sound that too few coins also give, so the count alone does not say why a tap
    // was refused. The unchanged selection is checked with it.
    EXPECT_EQ(f.plays("snd_lockedLevel"), 1);
    EXPECT_EQ(pictures[1]->selected, 0);
}

// Both sides of the price of 150: 149 coins are refused without a window, while 150 open it and
// leave 150 - 150 = 0. The first half has its own scope and fixture, so its buzz and its balance
// do not reach the second.
TEST(Shop, OneHundredFortyNineCoinsBuzzOneHundredFiftyAskAndYesBuys) {
    {
        MenuFixture f;
        withCoins(f, 149);
        f.bootMenu();
        openShop(f);
        f.tapOn(girlPanel(f));
        EXPECT_EQ(f.plays("snd_lockedLevel"), 1);
        EXPECT_FALSE(f.game->exists<o_confirmItem>());
    }
    MenuFixture f;
    withCoins(f, 150);
    // Booted as a phone with a network because the last check reads the purchase event sent to the
    // services.
    f.bootMenu(engine::Platform::Android, true);
    openShop(f);
    f.tapOn(girlPanel(f));
    ASSERT_TRUE(f.game->exists<o_confirmItem>());
    EXPECT_EQ(f.one<o_ctr_shop>().confirmWindowOpen, 1);
    f.tapOn(girlPanel(f)); // a second tap while it asks does nothing more
    EXPECT_EQ(f.game->count<o_confirmItem>(), 1);

    // One tap on Yes does everything checked from here on: it pays, closes the window, marks the
    // panel, adds the character to the row, selects it and saves the purchase with the selection.
    f.tapOn(f.one<o_confirm>());
    EXPECT_EQ(f.plays("snd_cash_register"), 1);
    EXPECT_EQ(startUpVars(f.g()).numCoins, 0);
    EXPECT_FALSE(f.game->exists<o_confirmItem>());
    EXPECT_FALSE(f.game->exists<o_confirm>()) << "the window's buttons go with it";
    EXPECT_EQ(girlPanel(f).frame, 1);
    // The price is looked for in a frame drawn wholly after the purchase.
    f.frames(1);
    EXPECT_TRUE(f.texts("150").empty()) << "a bought panel shows no price";
    const auto pictures = row(*f.game);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[2]->whoAmI, kUmbrellaGirl);
    EXPECT_EQ(pictures[2]->selected, 1);
    // Buying also selects, and one picture is selected at a time, so the default has to give up
    // its selection.
    EXPECT_EQ(pictures[0]->selected, 0);
    EXPECT_EQ(titleVars(f.g()).sprMain->name, "spr_umbrellaGirl");
    EXPECT_EQ(f.read("C", "b1"), "s") << "the purchase is saved at once";
    // The selection is stored by character number, 2 being Umbrella Girl. It is saved apart from
    // the purchase mark above, and the next start needs both: without the mark, a stored 2 falls
    // back to the default.
    EXPECT_EQ(f.read("C1", "sc"), "2");
    EXPECT_EQ(f.read("Temp", "init1"), testing_support::storedValue(150, kCoinsMarkers))
        << "the coins are written when the next run ends";
    EXPECT_EQ(f.menuServices.events, std::vector<std::string>{"Buy/UG"});
}

// The window names what it sells and its price, and its buttons sit below its words: no text of
// the window meets a button, and every one lies on the card.
TEST(Shop, ThePurchaseWindowsWordsStandClearOfItsButtons) {
    MenuFixture f;
    // Enough for either panel, 150 or 300. Each round ends with No, so the balance is still 400
    // when the second window opens.
    withCoins(f, 400);
    f.bootMenu();
    openShop(f);
    for (const bool girl : {true, false}) {
        o_ctr_shop& shop = f.one<o_ctr_shop>();
        f.tapOn(*f.game->find<o_itemUI>(shop.panels.at(girl ? 0 : 1)));
        f.frames(1);
        const o_confirmItem& window = f.one<o_confirmItem>();
        const engine::Rect card = window.bbox();
        const engine::Rect yes = f.one<o_confirm>().bbox(), no = f.one<o_cancel>().bbox();
        // The window's texts: those it draws after its card, before its buttons.
        const auto& cmds = f.game->displayList().cmds;
        // The window's words are told from the shop's by draw order alone: the card starts the
        // stretch and either button ends it. A word drawn after a button would be left out here,
        // and the comparison with the expected words would then fail.
        engine::DisplayList own;
        bool inWindow = false;
        for (const auto& c : cmds) {
            if (c.sprite && c.sprite->name == "spr_confirmItem")
                inWindow = true;
            else if (c.sprite && (c.sprite->name == "spr_confirm" || c.sprite->name == "spr_cancel"))
                inWindow = false;
            else if (inWindow)
                own.cmds.push_back(c);
        }
        // A set, because a word drawn several times, as an outlined one is, counts once. The box
        // checks still run for each copy, so a shadow may not touch a button or leave the card
        // either.
        std::set<std::string> words;
        for (const auto& t : testing_support::textBoxes(own, f.game->measure())) {
            words.insert(t.text);
            EXPECT_FALSE(t.box.overlaps(yes) || t.box.overlaps(no)) << "\"" << t.text << "\" on a button";
            EXPECT_TRUE(t.box.left > card.left && t.box.right < card.right && t.box.top > card.top &&
                        t.box.bottom < card.bottom)
                << "\"" << t.text << "\" off the card";
        }
        const std::set<std::string> expected = girl ? std::set<std::string>{"Buy?", "Umbrella Girl", "150"}
                                                    : std::set<std::string>{"Buy?", "Helicopter", "300"};
        EXPECT_EQ(words, expected);
        // The top of the Yes button has to lie at or below the middle of the card.
        EXPECT_GE(yes.top, card.top + (card.bottom - card.top) / 2) << "the buttons below the words";
        // The window must be closed before the next round, since a tap on a panel does nothing
        // while one is asking.
        f.tapOn(f.one<o_cancel>());
    }
}

TEST(Shop, APurchaseIsKeptAfterARestart) {
    MenuFixture f;
    withCoins(f, 400);
    f.bootMenu();
    openShop(f);
    f.tapOn(*f.game->find<o_itemUI>(f.one<o_ctr_shop>().panels.at(1)));
    f.tapOn(f.one<o_confirm>());
    // References into the old game end here, so the record and the pictures are fetched again
    // below. g2 is the same fixture under another name, which is why the second boot finds the
    // same folder. No coins are written again: what is seen next comes from the files.
    f.game.reset(); // the game closes; a new one starts on the same folder
    MenuFixture& g2 = f;
    g2.bootMenu();
    EXPECT_EQ(titleVars(g2.g()).sprMain->name, "spr_helicopter");
    const o_shopItems* rec = shopRecord(*g2.game);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->selectedChar, kHelicopter);
    EXPECT_EQ(rec->item(1)->bought, 1);
    openShop(g2);
    const auto pictures = row(*g2.game);
    // The default, Rocket Man and the helicopter. Umbrella Girl was not bought, so she has no
    // place in the row.
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[2]->whoAmI, kHelicopter);
    EXPECT_EQ(pictures[2]->selected, 1);
}

// The shop sells what its table lists: a third row (a test's, not shipped) is a third panel, a
// third item in the record and the dump, and a purchase stored under its own item number.
TEST(Shop, AThirdRowIsAThirdCharacterForSale) {
    // The checks below show what several fields do: 50 is the price, 3 the item number the
    // purchase is stored under, 410 the x of the picture in the row, and the two names are keys in
    // the dump. The function creates that picture.
    const std::array<ShopOffer, 3> offers{{
        shopOffers()[0],
        shopOffers()[1],
        {kRocketMan, 50, 3, 1, 170, 410,
         [](Game& g, double x, double y) -> o_character& { return g.create<o_rocketChar>(x, y); }, "third",
         "indThird"},
    }};
    // Declared before the fixture so that the third row is in place when the boot builds the
    // record. Locals are destroyed in reverse order, so it also stays in place until the game is
    // gone.
    const ScopedShopOffers sell(offers);
    MenuFixture f;
    withCoins(f, 60);
    f.bootMenu();
    const o_shopItems* rec = shopRecord(*f.game);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->items.size(), 3u);
    EXPECT_EQ(titleVars(f.g()).shopItem, rec->items);
    EXPECT_EQ(rec->item(2)->coinsNeeded, 50);
    nlohmann::ordered_json dump;
    rec->describe(dump);
    // The dump gives each item twice: its index, counted from 0, under one name and the instance
    // itself under the other.
    EXPECT_EQ(dump["indThird"], 2);
    EXPECT_EQ(dump["third"], rec->items[2]);

    openShop(f);
    const o_ctr_shop& shop = f.one<o_ctr_shop>();
    ASSERT_EQ(shop.panels.size(), 3u);
    f.tapOn(*f.game->find<o_itemUI>(shop.panels[2]));
    f.tapOn(f.one<o_confirm>());
    EXPECT_EQ(rec->item(2)->bought, 1);
    EXPECT_EQ(rec->boughtItem, 3);
    // The index and the stored number differ by one: item(2) is the third item and is stored as
    // number 3. Number 1 is read as well, to show that the purchase did not land under another
    // item.
    EXPECT_TRUE(readItemBought(*f.game, 3));
    EXPECT_FALSE(readItemBought(*f.game, 1));
    // rowPictures goes by the row of the table and not by the order of buying, so slot 2 is the
    // one filled although the first two offers are still unsold.
    const o_character* pic = f.game->find<o_character>(shop.rowPictures[2]);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->x, 410);
    EXPECT_EQ(startUpVars(f.g()).numCoins, 10);
}

TEST(Shop, TheBackKeyClosesTheWindowFirstThenLeaves) {
    MenuFixture f;
    withCoins(f, 300);
    f.bootMenu();
    openShop(f);
    f.tapOn(girlPanel(f));
    ASSERT_TRUE(f.game->exists<o_confirmItem>());
    // The same key does two things, so the room is checked after each press. The first press may
    // only close the window and clear the controller's flag; the second, with no window open,
    // leaves the shop.
    f.key(engine::keys::Back);
    EXPECT_FALSE(f.game->exists<o_confirmItem>());
    EXPECT_EQ(f.one<o_ctr_shop>().confirmWindowOpen, 0);
    EXPECT_EQ(f.roomName(), "rm_shop");
    EXPECT_EQ(startUpVars(f.g()).numCoins, 300) << "nothing bought";
    f.key(engine::keys::Back);
    EXPECT_EQ(f.roomName(), "rm_start");
}

TEST(Shop, NoClosesTheWindowAndAPanelsOwnPictureNeverSelects) {
    MenuFixture f;
    withCoins(f, 300);
    f.bootMenu();
    openShop(f);
    // The panel keeps its picture by id, and the picture is an o_character like those in the row.
    // inItemPanel is what keeps it from being selected.
    o_character* inPanel = f.game->find<o_character>(girlPanel(f).charObj);
    ASSERT_NE(inPanel, nullptr);
    EXPECT_EQ(inPanel->inItemPanel, 1);
    f.tapOn(girlPanel(f));
    f.tapOn(f.one<o_cancel>());
    EXPECT_FALSE(f.game->exists<o_confirmItem>());
    EXPECT_EQ(startUpVars(f.g()).numCoins, 300);
    // The picture in the panel: the tap is the panel's (which opens the window), never a selection.
    f.tapOn(*inPanel);
    EXPECT_EQ(inPanel->selected, 0);
    EXPECT_EQ(titleVars(f.g()).sprMain->name, "spr_balloon");
}

TEST(Shop, RocketManFliesOnceOuterSpaceIsOpen) {
    MenuFixture f;
    // This entry opens Outer Space. It is written before the boot, so the shop already finds the
    // level open: the unlock note is absent and Rocket Man is available.
    f.edit([](engine::IniStore& ini) { ini.writeString("Level5", "init3", "x"); });
    f.bootMenu(engine::Platform::Android, true);
    openShop(f);
    EXPECT_FALSE(f.game->exists<o_RM_text>());
    o_rocketChar& rocket = f.one<o_rocketChar>();
    EXPECT_EQ(rocket.available, 1);
    f.tapOn(rocket);
    EXPECT_EQ(f.plays("snd_harp01"), 1);
    EXPECT_EQ(rocket.selected, 1);
    EXPECT_EQ(titleVars(f.g()).sprMain->name, "spr_rocketMan");
    EXPECT_EQ(f.read("C1", "sc"), "1");
    EXPECT_EQ(f.menuServices.events, std::vector<std::string>{"SelectChar/RM"});
    f.tapOn(rocket); // already selected: nothing
    // plays counts since the boot, so a total still at 1 means that the second tap made no sound.
    EXPECT_EQ(f.plays("snd_harp01"), 1);
}

TEST(ShopRecord, AStoredChoiceThatCannotFlyFallsBackToTheDefault) {
    struct Case {
        double stored;
        bool girlBought;
        int selected;
    };
    // 2 and 3 stand only if that character was bought, so 2 gives 0 without the purchase and 2
    // with it. 1 stands although no level is opened here. 4 and -1 name no character and give 0,
    // even with a purchase stored.
    for (const Case c : {Case{2, false, 0}, Case{2, true, 2}, Case{3, false, 0}, Case{1, false, 1},
                         Case{4, true, 0}, Case{-1, true, 0}}) {
        SCOPED_TRACE(c.stored);
        MenuFixture f;
        f.edit([&](engine::IniStore& ini) {
            ini.writeReal("C1", "sc", c.stored);
            if (c.girlBought) ini.writeString("C", "b1", "s");
        });
        f.bootMenu();
        EXPECT_EQ(shopRecord(*f.game)->selectedChar, c.selected);
        EXPECT_EQ(titleVars(f.g()).sprMain->name, characterInfo(c.selected)->sprite);
        // A character counts as chosen even when the stored one was refused and the default took
        // its place.
        EXPECT_EQ(titleVars(f.g()).charSelected, 1);
    }
}

TEST(ShopRecord, ShopItemAvailableWantsAnUnboughtItemWithinTheBalance) {
    MenuFixture f;
    f.bootMenu();
    struct Case {
        int coins;
        bool girl, heli, available;
    };
    // The cheapest unbought item decides. 149 is one short of 150, and 150 is just enough. With
    // the girl bought, 299 is one short of the helicopter's 300, and 300 is enough. With both
    // bought, no balance helps.
    for (const Case c :
         {Case{149, false, false, false}, Case{150, false, false, true}, Case{300, true, true, false},
          Case{299, true, false, false}, Case{300, true, false, true}}) {
        // Record and balance are set directly, without a purchase, so shopItemAvailable has to
        // read them afresh on each call: one boot serves all the cases.
        shopRecord(*f.game)->item(0)->bought = c.girl;
        shopRecord(*f.game)->item(1)->bought = c.heli;
        startUpVars(f.g()).numCoins = c.coins;
        EXPECT_EQ(shopItemAvailable(*f.game), c.available) << c.coins << c.girl << c.heli;
    }
}

// Each character the run flies shows its own rising and sinking pictures and its own contact
// box, and crashes with its own picture (the sinking one for the two bought characters).
TEST(Characters, EachFliesTheRunWithItsOwnPicturesAndShape) {
    for (int who = 0; who < kCharacterCount; ++who) {
        SCOPED_TRACE(who);
        MenuFixture f;
        // Both purchases and the open level are stored for each character, so that the chosen
        // number stands. Without them a bought character would fall back to the default, and the
        // test would fly the wrong one.
        f.edit([who](engine::IniStore& ini) {
            ini.writeReal("C1", "sc", who);
            ini.writeString("C", "b1", "s");
            ini.writeString("C", "b2", "s");
            ini.writeString("Level5", "init3", "x");
        });
        f.bootMenu();
        saveSelLevel(*f.game, 2);
        f.game->gotoRoom(rm_game());
        f.frames(1);
        o_balloon& b = f.one<o_balloon>();
        const CharacterInfo& c = *characterInfo(who);
        ASSERT_NE(b.sprite, nullptr);
        EXPECT_EQ(b.sprite->name, c.sprite);
        EXPECT_EQ(titleVars(f.g()).sprMainDown->name, c.spriteDown);
        // The contact box is held against the mask of the character's own sprite. Only width and
        // height are compared, as the position depends on where the balloon is.
        const engine::Sprite own = f.game->sprite(std::string(c.sprite));
        EXPECT_EQ(b.bbox().width(), own->mask.width());
        EXPECT_EQ(b.bbox().height(), own->mask.height());
    }
}
