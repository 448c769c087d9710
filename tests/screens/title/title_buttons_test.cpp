// The title's buttons: where each leads, what the online ones ask of the services, and the menu
// layout by platform and build.
#include <gtest/gtest.h>

#include "screens/buttons/press_look.hpp"

#include "engine/transition.hpp"
#include "screens/buttons/o_achievements.hpp"
#include "screens/buttons/o_credits.hpp"
#include "screens/buttons/o_leaderboard.hpp"
#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_music.hpp"
#include "screens/buttons/o_rate.hpp"
#include "screens/buttons/o_settings.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/buttons/o_sound.hpp"
#include "screens/menu_fixture.hpp"
#include "screens/web_addresses.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using menu_support::MenuFixture;

TEST(TitleButtons, LevelsAtOnceShopAndCreditsThroughATransitionSettingsAtOnce) {
    MenuFixture f;
    f.bootMenu(engine::Platform::Android, true); // a phone online: screen views are sent
    ASSERT_EQ(startUpVars(f.g()).use_GA_Tracking, 1);
    // Each button is fetched again after a return to the title, because entering the room makes
    // new instances.
    f.tapOn(f.one<o_levels>());
    EXPECT_EQ(f.roomName(), "rm_levels") << "at the end of the tapping frame";
    EXPECT_EQ(f.menuServices.screens.back(), "Levels Screen");
    EXPECT_EQ(f.plays("snd_button"), 1);

    f.game->gotoRoom(rm_start());
    f.frames(1);
    f.tapOn(f.one<o_shop>());
    // The tap only starts the transition: the title is still the room, yet the screen view has
    // already been sent. The room changes later, within the 60 frames allowed.
    EXPECT_EQ(f.roomName(), "rm_start");
    EXPECT_TRUE(engine::Transition::running(*f.game));
    EXPECT_EQ(f.menuServices.screens.back(), "Shop");
    EXPECT_TRUE(f.until("rm_shop", 60));

    f.game->gotoRoom(rm_start());
    f.frames(40); // the transition has uncovered the title
    f.tapOn(f.one<o_credits>());
    EXPECT_TRUE(engine::Transition::running(*f.game));
    EXPECT_TRUE(f.until("rm_credits", 60));

    f.game->gotoRoom(rm_start());
    f.frames(40);
    f.tapOn(f.one<o_settings>());
    // No frame is run between the tap and this check, so a settings button that used a transition
    // would fail here.
    EXPECT_EQ(f.roomName(), "rm_settings");
}

// The placeholder half has its own scope, so its fixture is gone before the real addresses are
// set. The click is heard even when no page opens.
TEST(TitleButtons, RateOpensThePlatformsStorePageAndAPlaceholderOnlyClicks) {
    {
        MenuFixture f; // the build's placeholder pages lead nowhere
        f.bootMenu(engine::Platform::Android);
        f.frames(1);
        f.tapOn(f.one<o_rate>());
        EXPECT_TRUE(f.menuServices.urls.empty());
        EXPECT_EQ(f.plays("snd_button"), 1);
    }
    // Must come before webAddresses() is read and live to the end of the test, since both the
    // expected pages and the button's own lookup depend on it.
    menu_support::RealAddresses real;
    const WebAddresses& a = webAddresses();
    struct Case {
        engine::Platform platform;
        std::string page;
    };
    // Desktop has no page of its own here and shares Android's.
    for (const Case& c :
         {Case{engine::Platform::Ios, a.storePageIos}, Case{engine::Platform::WinPhone, a.storePageWinPhone},
          Case{engine::Platform::Android, a.storePageAndroid},
          Case{engine::Platform::Desktop, a.storePageAndroid}}) {
        MenuFixture f;
        f.bootMenu(c.platform);
        f.frames(1);
        f.tapOn(f.one<o_rate>());
        // Comparing the whole list also shows that one tap opens one page and no more.
        EXPECT_EQ(f.menuServices.urls, std::vector<std::string>{c.page}) << engine::platformName(c.platform);
    }
}

// Without a network only the click; signed out, a sign-in first (not waited for); signed in, at once.
TEST(TitleButtons, LeaderboardAndAchievementsAskTheServices) {
    struct Case {
        bool network, signedIn;
        int signIns;
        bool shown;
    };
    // No network: no sign-in and nothing shown. Network but signed out: each button asks once, so
    // two taps make 2 * 1 = 2 sign-ins, and both pages are still shown. Signed in: both are shown
    // with no sign-in.
    for (const Case c :
         {Case{false, false, 0, false}, Case{true, false, 1, true}, Case{true, true, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.network) + std::to_string(c.signedIn));
        MenuFixture f;
        f.bootMenu(engine::Platform::Android, c.network);
        // Set after the boot, so the buttons have to ask for the state when they are tapped.
        f.menuServices.signedIn = c.signedIn;
        f.frames(1);
        f.tapOn(f.one<o_leaderboard>());
        f.tapOn(f.one<o_achievements>());
        EXPECT_EQ(f.menuServices.signIns, 2 * c.signIns);
        // In the order of the taps, as the lists are compared element by element.
        const std::vector<std::string> both{"leaderboard", "achievements"};
        EXPECT_EQ(f.menuServices.shown, c.shown ? both : std::vector<std::string>());
        EXPECT_EQ(f.plays("snd_button"), 2);
    }
}

TEST(TitleButtons, TheLayoutShowsAndHidesByPlatformAndBuild) {
    struct Case {
        engine::Platform platform;
        int amazon, osCheck;
        bool rate, board;
    };
    // The OS check hides the leaderboard on Desktop but not on Ios. The Amazon build hides both
    // buttons on Android and changes nothing on Ios, so neither flag decides without the platform.
    const Case cases[] = {
        {engine::Platform::Desktop, 0, 0, true, true}, {engine::Platform::Desktop, 0, 1, true, false},
        {engine::Platform::Ios, 0, 1, true, true},     {engine::Platform::Android, 1, 0, false, false},
        {engine::Platform::Ios, 1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::platformName(c.platform)) + std::to_string(c.amazon) +
                     std::to_string(c.osCheck));
        MenuFixture f;
        f.bootMenu(c.platform);
        // Both flags have to be set between the boot and the next frame. The layout reads them in
        // that frame, and a later change would not be seen by the checks below.
        startUpVars(f.g()).amazonBuild = c.amazon;
        startUpVars(f.g()).doOSCheck = c.osCheck;
        f.frames(1); // the layout runs one frame after the opening
        EXPECT_EQ(f.one<o_rate>().visible, c.rate);
        EXPECT_EQ(f.one<o_leaderboard>().visible, c.board);
        // These alignments hold in every case, also where the leaderboard is hidden: credits keeps
        // the same x as the unseen button.
        EXPECT_EQ(f.one<o_sound>().y, f.one<o_music>().y);
        EXPECT_EQ(f.one<o_credits>().x, f.one<o_leaderboard>().x);
        EXPECT_EQ(f.one<o_levels>().y, f.one<o_shop>().y);
    }
}

TEST(TitleButtons, AHeldButtonShowsItsPressedPictureUntilReleased) {
    MenuFixture f;
    f.bootMenu();
    f.frames(1);
    const o_levels& levels = f.one<o_levels>();
    // The touch is sent by hand because tap would also release it. This frame has the press alone,
    // which is the state to be looked at.
    f.game->runFrame({{MenuFixture::touch(engine::InputEvent::Type::TouchDown, levels.x, levels.y)}});
    bool pressedDrawn = false;
    for (const auto& c : f.game->displayList().cmds)
        pressedDrawn = pressedDrawn || (c.sprite && c.sprite->name == "spr_level_selection_pressed");
    EXPECT_TRUE(pressedDrawn);
    EXPECT_EQ(f.roomName(), "rm_start") << "the press alone does nothing";
    // Released off the button: no tap, and the picture is the resting one again.
    f.game->runFrame({{MenuFixture::touch(engine::InputEvent::Type::TouchUp, 240, 590)}});
    // The look may outlast the release, so the test waits its full length before asking whether
    // the button is still pressed. The title is still the room then, so a release elsewhere did
    // not count as a tap.
    f.frames(PressLook::kTapFrames); // a quick tap's look lasts a few frames
    EXPECT_FALSE(levels.pressed());
    EXPECT_EQ(f.roomName(), "rm_start");
}
