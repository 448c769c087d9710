// Playing the menus with the keys alone: the focus ring, the arrows, Enter and Space, windows
// that keep the focus to themselves, and the whole way from the title into a run.
#include <gtest/gtest.h>

#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/focus/o_keyFocus.hpp"
#include "screens/levels/o_levelGUI.hpp"
#include "screens/menu_fixture.hpp"
#include "screens/shop/o_cancel.hpp"
#include "screens/shop/o_confirmItem.hpp"
#include "screens/title/o_quitAnswer.hpp"
#include "screens/title/o_start_btn.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {
engine::Instance* focused(MenuFixture& f) {
    return keyFocus(*f.game)->focused();
}
} // namespace

TEST(KeyFocus, TheFirstKeyShowsTheRingOnTheStartButtonAndATapHidesIt) {
    MenuFixture f;
    f.bootMenu();
    f.frames(1);
    o_keyFocus& focus = *keyFocus(*f.game);
    EXPECT_FALSE(focus.ringShown());
    f.key(engine::keys::Right);
    EXPECT_TRUE(focus.ringShown());
    EXPECT_EQ(focused(f), f.game->first<o_start_btn>()) << "the first key only shows where the focus is";
    EXPECT_EQ(f.roomName(), "rm_start");
    bool ring = false;
    for (const auto& c : f.game->displayList().cmds)
        ring = ring || (c.kind == engine::DrawKind::RoundRect && c.outline);
    EXPECT_TRUE(ring);
    f.tap(240, 590);
    EXPECT_FALSE(focus.ringShown());
}

TEST(KeyFocus, ArrowsGoToTheNearestControlThatWay) {
    MenuFixture f;
    f.bootMenu();
    f.frames(1);
    f.key(engine::keys::Enter);
    f.key(engine::keys::Right);
    EXPECT_EQ(focused(f), f.game->first<o_shop>());
    f.key(engine::keys::Left);
    EXPECT_EQ(focused(f), f.game->first<o_start_btn>());
    f.key(engine::keys::Left);
    EXPECT_EQ(focused(f), f.game->first<o_levels>());
    f.key(engine::keys::Left); // nothing further that way: the focus stays
    EXPECT_EQ(focused(f), f.game->first<o_levels>());
}

TEST(KeyFocus, AWindowKeepsTheFocusToItsOwnAnswers) {
    MenuFixture f;
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Temp", "init1", testing_support::storedValue(500, kCoinsMarkers));
    });
    f.bootMenu();
    f.key(engine::keys::Back); // the desktop asks before leaving
    f.key(engine::keys::Down);
    const auto* answer = dynamic_cast<o_quitAnswer*>(focused(f));
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer->leaves) << "No comes first";
    f.key(engine::keys::Space);
    EXPECT_FALSE(f.game->ended());

    f.game->gotoRoom(rm_shop());
    f.frames(1);
    f.frames(1);
    // Entered by keyboard: the focus starts on the Umbrella Girl's panel; Enter opens the purchase
    // window, which takes the focus.
    f.key(engine::keys::Enter);
    ASSERT_TRUE(f.game->exists<o_confirmItem>());
    f.frames(1);
    engine::Instance* in = focused(f);
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(dynamic_cast<Focusable*>(in)->inWindow());
    f.key(engine::keys::Right);
    ASSERT_NE(dynamic_cast<o_cancel*>(focused(f)), nullptr);
    f.key(engine::keys::Enter);
    EXPECT_FALSE(f.game->exists<o_confirmItem>());
    EXPECT_EQ(startUpVars(f.g()).numCoins, 500);
}

// From the title to a run of Arena without touching the mouse: the levels button, the Arena tile.
TEST(KeyFocus, TheKeysAloneStartARunOfTheSecondLevel) {
    MenuFixture f;
    f.edit([](engine::IniStore& ini) { ini.writeString("Level2", "init3", "x"); });
    f.bootMenu();
    f.frames(1);
    f.key(engine::keys::Enter); // the ring appears on the start button
    f.key(engine::keys::Left);  // the levels button
    f.key(engine::keys::Enter);
    ASSERT_EQ(f.roomName(), "rm_levels");
    f.frames(1);
    const auto* first = dynamic_cast<o_levelGUI*>(focused(f));
    ASSERT_NE(first, nullptr) << "a room entered by keyboard starts focused";
    EXPECT_EQ(first->lvlObj->eLevel, 1);
    f.key(engine::keys::Right);
    const auto* arena = dynamic_cast<o_levelGUI*>(focused(f));
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->lvlObj->eLevel, 2);
    f.key(engine::keys::Space);
    ASSERT_EQ(f.roomName(), "rm_game");
    f.frames(1);
    EXPECT_EQ(runVars(f.g()).currLevel->eLevel, 2);
    EXPECT_FALSE(keyFocus(*f.game)->active()) << "during the run the arrows steer the balloon";
}

// The focus walks its own game's live controls alone: another game on the same thread showing its
// level select (whose last chosen tile ranks with the start button, nearer the top-left corner and
// made first) is never reached, and a control destroyed loses the focus at once.
TEST(KeyFocus, OnlyItsOwnGamesLiveControlsTakeTheFocus) {
    MenuFixture other;
    other.bootMenu();
    other.game->gotoRoom(rm_levels());
    other.frames(2);
    ASSERT_EQ(other.roomName(), "rm_levels");
    MenuFixture f;
    f.bootMenu();
    f.frames(1);
    f.key(engine::keys::Enter);
    auto* start = f.game->first<o_start_btn>();
    ASSERT_EQ(focused(f), start);
    f.key(engine::keys::Right);
    EXPECT_EQ(focused(f), f.game->first<o_shop>());
    f.key(engine::keys::Left);
    ASSERT_EQ(focused(f), start);

    start->destroy();
    EXPECT_EQ(focused(f), nullptr) << "a destroyed control is not focused, though not yet freed";
    f.frames(1);
    engine::Instance* next = focused(f);
    ASSERT_NE(next, nullptr) << "a keyboard player is given another control";
    EXPECT_EQ(&next->world(), f.game.get());
    EXPECT_EQ(keyFocus(*other.game)->focused(), nullptr) << "the other game's keys were never pressed";
}
