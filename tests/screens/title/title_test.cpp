// The title screen: its opening (music, resets, ads, shop record), the demonstration, the shop
// hint, the logo's pulse, the high score and the keys.
#include <gtest/gtest.h>

#include "engine/gui_button.hpp"
#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_music.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/buttons/o_sound.hpp"
#include "screens/menu_fixture.hpp"
#include "screens/shop/o_shopItems.hpp"
#include "screens/text_boxes.hpp"
#include "screens/title/o_bw_start.hpp"
#include "screens/title/o_hand01.hpp"
#include "screens/title/o_quitAnswer.hpp"
#include "screens/title/o_quitConfirm.hpp"
#include "screens/title/o_saveNotice.hpp"
#include "screens/title/o_start_balloon.hpp"
#include "screens/title/o_start_btn.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {
// Both music tests look the track up by this name, for its count of plays and for its voice. The
// count rises with each start, so an unchanged count beside a live voice means that the track
// simply ran on.
constexpr const char* kTitleMusic = "snd_start_screen01";
}

// Follows the track through two ways of leaving the title. The trip to rm_levels and back leaves
// the count at 1 with the voice live; the trip to rm_game stops the voice, so the next opening of
// the title raises the count to 2.
TEST(Title, MusicGoesOnFromAMenuScreenAndStartsAgainAfterARun) {
    MenuFixture f;
    f.bootMenu();
    ASSERT_EQ(f.plays(kTitleMusic), 1);
    ASSERT_TRUE(f.mixer.voice(kTitleMusic)->live);

    f.tapOn(f.one<o_levels>());
    ASSERT_TRUE(f.until("rm_levels"));
    f.key(engine::keys::Back);
    ASSERT_TRUE(f.until("rm_start"));
    EXPECT_EQ(f.plays(kTitleMusic), 1) << "not restarted on the way back from a menu screen";
    EXPECT_TRUE(f.mixer.voice(kTitleMusic)->live);

    f.tapOn(f.one<o_start_btn>());
    ASSERT_TRUE(f.until("rm_game"));
    EXPECT_FALSE(f.mixer.voice(kTitleMusic)->live) << "the run's music replaces it";
    // Goes to the title directly, so the test needs no game over; a frame is run before the plays
    // are counted.
    f.game->gotoRoom(rm_start());
    f.frames(1);
    EXPECT_EQ(f.plays(kTitleMusic), 2) << "back from a run it starts again";
    EXPECT_TRUE(f.mixer.voice(kTitleMusic)->live);
}

TEST(Title, WithMusicOffNothingPlaysAndTheToggleShowsOffFromTheFirstFrame) {
    MenuFixture f;
    // soundOn governs the music alone, so the effects toggle below still shows frame 0, its on
    // state. It has to be in the file before the boot, or the title would open with the track
    // playing.
    f.edit([](engine::IniStore& ini) { ini.writeReal("Settings", "soundOn", 0); });
    f.bootMenu();
    f.frames(1); // the first frame drawn on the title
    EXPECT_EQ(f.plays(kTitleMusic), 0);
    EXPECT_EQ(f.one<o_music>().frame, 1);
    EXPECT_EQ(f.one<o_sound>().frame, 0);

    f.tapOn(f.one<o_music>()); // switched on: the music starts, and the toggle clicks after
    // One tap has to reach the running variable, the button's frame and the settings file alike,
    // and the file holds the new state as the text 1.
    EXPECT_EQ(startUpCommonVars(f.g()).soundOn, 1);
    EXPECT_EQ(f.one<o_music>().frame, 0);
    EXPECT_EQ(f.plays(kTitleMusic), 1);
    EXPECT_EQ(f.read("Settings", "soundOn"), "1");
    EXPECT_EQ(f.plays("snd_button"), 1);
}

// After a plain boot the effects are on, so the first tap switches them off and the second on
// again. The click count stays at 0 and then reaches 1: the state after the tap decides whether
// the click is heard, not the one before it.
TEST(Title, TheSoundToggleClicksOnlyWhenItSwitchesEffectsOn) {
    MenuFixture f;
    f.bootMenu();
    f.frames(2);
    o_sound& sound = f.one<o_sound>();
    f.tapOn(sound);
    EXPECT_EQ(startUpCommonVars(f.g()).soundEffectsOn, 0);
    EXPECT_EQ(sound.frame, 1);
    EXPECT_EQ(f.plays("snd_button"), 0) << "switching effects off is silent";
    EXPECT_EQ(f.read("Settings", "soundEffectsOn"), "0");
    f.tapOn(sound);
    EXPECT_EQ(startUpCommonVars(f.g()).soundEffectsOn, 1);
    EXPECT_EQ(sound.frame, 0);
    EXPECT_EQ(f.plays("snd_button"), 1);
    EXPECT_EQ(f.read("Settings", "soundEffectsOn"), "1");
}

TEST(Title, TheShopButtonHintsOnlyWhenSomethingIsAffordableTwentyFramesIn) {
    struct Case {
        int coins;
        bool girlBought;
        bool hint;
    };
    // The cases stand in pairs one coin apart. With nothing bought, 149 gives no hint and 150
    // does; once b1 is stored as bought, 299 gives none and 300 does, so an owned item no longer
    // counts as something to buy.
    for (const Case c :
         {Case{149, false, false}, Case{150, false, true}, Case{299, true, false}, Case{300, true, true}}) {
        SCOPED_TRACE(c.coins);
        // A new fixture for each case, so neither the coins nor the purchase of one case carries
        // over to the next.
        MenuFixture f;
        f.edit([&](engine::IniStore& ini) {
            // The coins are not stored as plain digits. storedValue builds the text with the
            // coins' own markers, as the high score test does with another set.
            ini.writeString("Temp", "init1", testing_support::storedValue(c.coins, kCoinsMarkers));
            if (c.girlBought) ini.writeString("C", "b1", "s");
        });
        f.bootMenu();
        // Nineteen frames and then one more pin the moment down: a hint that came a frame early
        // would fail the first check, and one that came late the second.
        f.frames(19);
        EXPECT_EQ(f.one<o_shop>().animSpeed, 0) << "not before 20 frames";
        f.frames(1);
        EXPECT_EQ(f.one<o_shop>().animSpeed, c.hint ? 0.05 : 0);
    }
}

TEST(Title, OpeningResetsTheVisitAndMakesAFreshShopRecord) {
    MenuFixture f;
    f.bootMenu();
    // The id is kept, not a reference, because the second opening destroys this record; find can
    // then be asked for it and must give null.
    const engine::InstanceId firstShop = titleVars(f.g()).shop;
    ASSERT_NE(shopRecord(*f.game), nullptr);
    EXPECT_EQ(titleVars(f.g()).charSelected, 1);
    // Values a new visit would not have, so the zeros read after the second opening can only come
    // from its reset.
    titleVars(f.g()).lastLevelCompleted = titleVars(f.g()).mountainHelpShown = 1;
    titleVars(f.g()).numContinueAccepted = 4;
    startUpVars(f.g()).inEndlessMode = 1;
    f.game->gotoRoom(rm_start());
    f.frames(1);
    EXPECT_EQ(titleVars(f.g()).lastLevelCompleted, 0);
    EXPECT_EQ(titleVars(f.g()).mountainHelpShown, 0);
    EXPECT_EQ(titleVars(f.g()).numContinueAccepted, 0);
    EXPECT_EQ(startUpVars(f.g()).inEndlessMode, 1) << "endless mode stays once reached";
    EXPECT_NE(titleVars(f.g()).shop, firstShop);
    EXPECT_EQ(f.game->find(firstShop), nullptr) << "the old record goes";
    // The new record replaces the old one; two left standing would fail here.
    EXPECT_EQ(f.game->count<o_shopItems>(), 1);
    EXPECT_FALSE(f.menuServices.gameSizes.empty());
    EXPECT_EQ(f.menuServices.gameSizes.back(), (std::pair{480, 600}));
}

TEST(Title, AdsAreSetUpOnlyOnAndroid) {
    for (auto p : {engine::Platform::Android, engine::Platform::Ios, engine::Platform::Desktop}) {
        MenuFixture f;
        f.bootMenu(p);
        const bool android = p == engine::Platform::Android;
        EXPECT_EQ(f.menuServices.ads.size(), android ? 3u : 0u) << engine::platformName(p);
    }
}

// Counted in frames from the boot, the hand is out and the balloon sinking by frame 21, the
// balloon is lowest at 45, turns at 46 and is at rest by 62. Each check reads the state left by
// the frames run before it, so changing one wait shifts all the later ones.
TEST(Title, TheDemonstrationSinksWithTheHandAndRisesBack) {
    MenuFixture f;
    f.bootMenu();
    const o_start_balloon& still = f.one<o_start_balloon>();
    o_bw_start& demo = f.one<o_bw_start>();
    const o_hand01& hand = f.one<o_hand01>();
    EXPECT_FALSE(hand.visible);
    f.frames(1);
    EXPECT_EQ(demo.y, still.y + 1) << "it rests one pixel under the still balloon";
    f.frames(20);
    EXPECT_TRUE(hand.visible);
    EXPECT_EQ(demo.vspeed, 3);
    f.frames(24);
    // The first step down falls within the 20 frames above, so these 24 make 25 steps of 3 pixels,
    // 75 in all.
    EXPECT_EQ(demo.y, still.y + 1 + 75) << "25 frames of sinking";
    f.frames(1);
    EXPECT_FALSE(hand.visible);
    EXPECT_EQ(demo.vspeed, -5);
    f.frames(16);
    EXPECT_EQ(demo.vspeed, 0) << "back at rest";
    // At 5 pixels a frame the 75 pixels take 15 frames, and 16 are allowed for the rise and the
    // stop. Only the lower side is bounded: the balloon may end at its resting place or above it.
    EXPECT_LE(demo.y, still.y + 1);
}

TEST(Title, TheLogoPulsesForEightyFramesAndAgainWhenTapped) {
    MenuFixture f;
    f.bootMenu();
    engine::GuiButton& logo = f.one<engine::GuiButton>();
    // Makes sure that the button found is the logo before its pulse is timed.
    ASSERT_EQ(logo.name, "btnTitle");
    EXPECT_TRUE(logo.animating());
    // The pulse begins with the title itself: after 79 frames it still runs, and the 80th ends it.
    f.frames(79);
    EXPECT_TRUE(logo.animating());
    f.frames(1);
    EXPECT_FALSE(logo.animating());
    f.tap(logo.centreX(), logo.centreY());
    EXPECT_TRUE(logo.animating());
}

TEST(Title, HighScoreStandsBesideHighInTheTopRightCorner) {
    MenuFixture f;
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Temp", "TempVal", testing_support::storedValue(1234, kHighScoreMarkers));
    });
    f.bootMenu();
    f.frames(1);
    const auto high = f.texts("HIGH");
    const auto score = f.texts("1234");
    // These two asserts end the test before back() could be called on an empty list.
    ASSERT_FALSE(high.empty());
    ASSERT_FALSE(score.empty());
    EXPECT_EQ(high.back().color, engine::colors::yellow);
    EXPECT_EQ(high.back().x, 370);
    EXPECT_EQ(score.back().color, engine::colors::white);
    EXPECT_GT(score.back().x, 380);
}

// Android's back key ends the game at once; on a desktop Escape asks first, and No (or Escape
// again) keeps playing; while it asks, the title's buttons take no taps.
TEST(Title, TheBackKeyLeavesTheGameOnAndroidAndAsksFirstOnADesktop) {
    {
        MenuFixture f;
        f.bootMenu(engine::Platform::Android);
        f.key(engine::keys::Back);
        EXPECT_TRUE(f.game->ended());
    }
    {
        MenuFixture f;
        f.bootMenu(engine::Platform::Ios);
        f.key(engine::keys::Back);
        // On iOS the key does nothing: the game neither ends nor asks.
        EXPECT_FALSE(f.game->ended());
        EXPECT_FALSE(f.game->exists<o_quitConfirm>());
    }
    MenuFixture f;
    f.bootMenu(engine::Platform::Desktop);
    f.key(engine::keys::Back);
    EXPECT_FALSE(f.game->ended());
    ASSERT_TRUE(f.game->exists<o_quitConfirm>());
    // Elsewhere in these tests the same tap leads to rm_levels; here the open question must keep
    // the room as it is.
    f.tapOn(f.one<o_levels>());
    f.frames(2);
    EXPECT_EQ(f.roomName(), "rm_start") << "the buttons behind the question wait";
    f.key(engine::keys::Back);
    EXPECT_FALSE(f.game->exists<o_quitConfirm>());
    EXPECT_FALSE(f.game->ended());

    // The press before closed the question, so this one opens it anew.
    f.key(engine::keys::Back);
    o_quitAnswer* yes = nullptr;
    // The answers share one type and differ in leaves, so the one that ends the game is picked by
    // that flag and not by its order.
    f.game->forEach<o_quitAnswer>([&](o_quitAnswer& a) {
        if (a.leaves) yes = &a;
    });
    ASSERT_NE(yes, nullptr);
    f.tapOn(*yes);
    EXPECT_TRUE(f.game->ended());
}

TEST(Title, DeveloperKeysEndOrRestartTheGame) {
    MenuFixture f;
    f.bootMenu();
    // R must not end the game: ended() stays false and a frame later the title is open again. X is
    // pressed only after that, as nothing could be tested once the game has ended.
    f.key(engine::keys::R);
    EXPECT_FALSE(f.game->ended());
    f.frames(1);
    EXPECT_EQ(f.roomName(), "rm_start") << "restarted through start-up";
    f.key(engine::keys::X);
    EXPECT_TRUE(f.game->ended());
}

// What the settings file could not do is told once, on the title, on a card that holds its lines
// clear of the buttons; gone after its time, and not told again.
TEST(Title, ASaveNoticeShowsOnceOnACardClearOfTheButtons) {
    MenuFixture f;
    f.writeRaw("\xEF\xBB\xBF[Settings]\nsoundOn=1\n"); // damaged: a copy is kept at the first write
    f.bootMenu();
    EXPECT_EQ(f.game->first<o_saveNotice>(), nullptr) << "nothing to tell yet";
    f.tapOn(f.one<o_music>()); // writes: the file as found is kept first
    // The notice is looked for at the next opening of the title, so the test leaves for the levels
    // and comes back after the write.
    f.tapOn(f.one<o_levels>());
    ASSERT_TRUE(f.until("rm_levels"));
    f.key(engine::keys::Back);
    ASSERT_TRUE(f.until("rm_start"));
    // One frame beyond the fade-in, so the card is fully shown when its text is measured.
    f.frames(o_saveNotice::kFadeIn + 1);
    const o_saveNotice& notice = f.one<o_saveNotice>();
    EXPECT_EQ(notice.text,
              "Your settings file was damaged; a copy was kept as ovra_balloon_20.ovra.damaged.");

    const auto boxes = testing_support::textBoxes(f.game->displayList(), f.game->measure());
    // The card is centred in the room's width of 480; one 400 wide, for example, would reach from
    // 40 to 440.
    const double left = (480 - o_saveNotice::kWidth) / 2, right = left + o_saveNotice::kWidth;
    const double buttonsTop = f.one<o_start_btn>().bbox().top;
    int lines = 0;
    for (const auto& b : boxes) {
        // The display list holds the title's other texts too. A box counts as a line of the notice
        // when its text is part of the notice; pieces under 8 characters are passed over, as a
        // short label could occur in the sentence by chance.
        if (notice.text.find(b.text) == std::string::npos || b.text.size() < 8) continue;
        ++lines;
        EXPECT_GE(b.box.left, left + o_saveNotice::kPadding - 1) << b.text;
        EXPECT_LE(b.box.right, right - o_saveNotice::kPadding + 1) << b.text;
        EXPECT_GE(b.box.top, o_saveNotice::kTop) << b.text;
        EXPECT_LT(b.box.bottom, buttonsTop) << b.text;
    }
    // The count also keeps the loop from passing with no line found at all.
    EXPECT_EQ(lines, 2) << "wrapped onto two lines";

    f.frames(o_saveNotice::kShown + o_saveNotice::kFadeOut);
    EXPECT_EQ(f.game->first<o_saveNotice>(), nullptr) << "gone after its time";
    // The same way out and back that brought the notice the first time must now bring none.
    f.tapOn(f.one<o_levels>());
    ASSERT_TRUE(f.until("rm_levels"));
    f.key(engine::keys::Back);
    ASSERT_TRUE(f.until("rm_start"));
    EXPECT_EQ(f.game->first<o_saveNotice>(), nullptr) << "told once";
}
