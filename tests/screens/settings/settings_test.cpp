// The settings screen: the effects switch stored when the screen is left, and the player's
// preferences (volumes heard at once, fullscreen, reduced flashing, the game speed)
// stored in their own file.
#include <gtest/gtest.h>

#include "save/preferences.hpp"
#include "screens/buttons/o_back.hpp"
#include "screens/focus/o_keyFocus.hpp"
#include "screens/menu_fixture.hpp"
#include "screens/settings/o_settingsCheckbox.hpp"
#include "screens/settings/o_speedChoice.hpp"
#include "screens/settings/o_volumeSlider.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_common_vars.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {

// Finds a checkbox by the name it carries, so a test does not depend on the order in which the
// room creates them. The settings room must already be open. The check is an EXPECT because an
// ASSERT can only stand in a function returning void.
o_settingsCheckbox& box(MenuFixture& f, std::string_view name) {
    o_settingsCheckbox* found = nullptr;
    f.game->forEach<o_settingsCheckbox>([&](o_settingsCheckbox& c) {
        if (c.name == name) found = &c;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Sliders are told apart by the bus they control; like the checkboxes, they can be found only
// while the settings room is open.
o_volumeSlider& slider(MenuFixture& f, engine::AudioBus bus) {
    o_volumeSlider* found = nullptr;
    f.game->forEach<o_volumeSlider>([&](o_volumeSlider& s) {
        if (s.bus == bus) found = &s;
    });
    return *found;
}

// One frame is run after the request before the room is checked. A failed ASSERT here leaves only
// this helper, and the calling test goes on.
void openSettings(MenuFixture& f) {
    f.game->gotoRoom(rm_settings());
    f.frames(1);
    ASSERT_EQ(f.roomName(), "rm_settings");
}

} // namespace

TEST(Settings, TheEffectsSwitchIsStoredWhenTheScreenIsLeft) {
    MenuFixture f;
    f.bootMenu();
    openSettings(f);
    o_settingsCheckbox& effects = box(f, "offEffects");
    EXPECT_FALSE(effects.checked);
    f.tap(effects.x + 10, effects.y + 10);
    EXPECT_EQ(startUpCommonVars(f.g()).offEffects, 1) << "in memory at once";
    EXPECT_EQ(f.read("Settings", "offEffects"), "<missing>") << "the file only when the screen is left";
    f.key(engine::keys::Back);
    EXPECT_EQ(f.roomName(), "rm_start");
    EXPECT_EQ(f.read("Settings", "offEffects"), "1");

    // Left again without touching it: the value stands, and the same value again is no write.
    f.trace.events.clear();
    openSettings(f);
    EXPECT_TRUE(box(f, "offEffects").checked);
    f.game->gotoRoom(rm_start());
    f.frames(1);
    EXPECT_EQ(f.read("Settings", "offEffects"), "1");
    EXPECT_TRUE(f.trace.settingsWrites().empty());
}

TEST(Settings, SlidersSetTheMasterVolumesAtOnceAndPreferencesReachTheirOwnFile) {
    MenuFixture f;
    // The path lies in the fixture's own folder and is handed to the boot, so the test can load
    // the same file back after leaving the screen.
    const auto prefsFile = f.dir.path() / "config" / "preferences.ini";
    f.bootMenu(engine::Platform::Desktop, false, prefsFile);
    openSettings(f);
    o_volumeSlider& music = slider(f, engine::AudioBus::Music);
    // A tap a quarter of the way along the track.
    f.tap(music.x + o_volumeSlider::kWidth / 4, music.y + o_volumeSlider::kHeight / 2);
    // The slider's x is the left end of its track, so a tap at x + kWidth / 4 gives 0.25. The
    // mixer already has it before the screen is left.
    EXPECT_DOUBLE_EQ(f.mixer.musicBus, 0.25);
    o_volumeSlider& effects = slider(f, engine::AudioBus::Effects);
    f.tap(effects.x - 5, effects.y + 10); // just left of the track: silent
    // Five pixels left of the track still counts as a tap on the slider, and its value stops at 0
    // instead of going negative.
    EXPECT_DOUBLE_EQ(f.mixer.effectsBus, 0);

    f.tap(box(f, "fullscreen").x + 10, box(f, "fullscreen").y + 10);
    EXPECT_TRUE(f.menuServices.full);
    f.tap(box(f, "reducedFlashing").x + 10, box(f, "reducedFlashing").y + 10);
    EXPECT_TRUE(f.game->preferences().reducedFlashing);

    f.key(engine::keys::Back);
    // Loaded only after Back, from the file itself, so the four values compared below have been
    // through a write and a read.
    const Preferences stored = loadPreferences(prefsFile);
    EXPECT_DOUBLE_EQ(stored.musicVolume, 0.25);
    EXPECT_DOUBLE_EQ(stored.effectsVolume, 0);
    EXPECT_TRUE(stored.fullscreen);
    EXPECT_TRUE(stored.reducedFlashing);
    EXPECT_EQ(f.read("Sound", "musicVolume"), "<missing>") << "nothing of them in the settings file";
    EXPECT_FALSE(f.hasSection("Sound"));
    EXPECT_FALSE(f.hasSection("Display"));
}

// The keys alone reach every control of the screen: Down walks them in reading order, Up walks
// back and goes on to the way back in the corner, and Enter flips the focused switch.
TEST(Settings, TheArrowsVisitEveryControlInReadingOrderAndEnterFlipsASwitch) {
    MenuFixture f;
    f.bootMenu();
    openSettings(f);
    o_keyFocus& focus = *keyFocus(*f.game);
    const std::vector<const engine::Instance*> order = {&slider(f, engine::AudioBus::Music),
                                                        &slider(f, engine::AudioBus::Effects),
                                                        &box(f, "fullscreen"),
                                                        &box(f, "reducedFlashing"),
                                                        &box(f, "smoothMotion"),
                                                        &box(f, "offEffects"),
                                                        &box(f, "ghost"),
                                                        &f.one<o_speedChoice>()};
    f.key(engine::keys::Down); // the first key only shows where the focus is
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(focus.focused(), order[i]) << "down to control " << i;
        EXPECT_TRUE(focus.ringShown());
        f.key(engine::keys::Down);
    }
    EXPECT_EQ(focus.focused(), order.back()) << "nothing below the game speed: the focus stays";
    for (std::size_t i = order.size(); i-- > 0;) {
        EXPECT_EQ(focus.focused(), order[i]) << "up to control " << i;
        f.key(engine::keys::Up);
    }
    EXPECT_EQ(focus.focused(), &f.one<o_back>()) << "above the sliders is the way back";
    f.key(engine::keys::Down);
    EXPECT_EQ(focus.focused(), order.front());

    o_settingsCheckbox& smooth = box(f, "smoothMotion");
    const bool was = smooth.checked;
    focus.focusedId = smooth.id();
    f.key(engine::keys::Enter);
    EXPECT_NE(smooth.checked, was);
    EXPECT_EQ(f.game->preferences().smoothMotion, smooth.checked);
    f.key(engine::keys::Space);
    EXPECT_EQ(smooth.checked, was);
    EXPECT_EQ(f.roomName(), "rm_settings");
}

// The game speed: a tap on a choice, Left and Right on the focused row, kept in the
// preferences file and never in the settings file. The speed lowers the run's steps a second
// only: the menus keep the room's speed.
TEST(Settings, GameSpeedReachesThePreferencesAndSlowsOnlyTheRun) {
    MenuFixture f;
    const auto prefsFile = f.dir.path() / "config" / "preferences.ini";
    f.bootMenu(engine::Platform::Desktop, false, prefsFile);
    openSettings(f);
    const o_speedChoice& speed = f.one<o_speedChoice>();
    f.tap(speed.x + 3 * (o_speedChoice::kChoiceWidth + o_speedChoice::kChoiceGap) + 10, speed.y + 10);
    EXPECT_EQ(f.game->preferences().gameSpeed, 70);
    f.game->preferences().gameSpeed = 100;
    keyFocus(*f.game)->focusedId = speed.id();
    keyFocus(*f.game)->keyboard = true;
    f.key(engine::keys::Right);
    f.key(engine::keys::Right);
    EXPECT_EQ(f.game->preferences().gameSpeed, 80);
    f.key(engine::keys::Left);
    EXPECT_EQ(f.game->preferences().gameSpeed, 90);
    EXPECT_EQ(f.game->stepRate(), 30) << "the menus keep their speed";
    f.tap(box(f, "ghost").x + 10, box(f, "ghost").y + 10);
    EXPECT_TRUE(f.game->preferences().ghost);

    f.key(engine::keys::Back);
    const Preferences stored = loadPreferences(prefsFile);
    EXPECT_EQ(stored.gameSpeed, 90);
    EXPECT_TRUE(stored.ghost);
    EXPECT_FALSE(f.hasSection("Play"));

    struct Case {
        int speed, steps;
    };
    for (const Case c : {Case{100, 30}, Case{90, 27}, Case{80, 24}, Case{70, 21}}) {
        f.game->preferences().gameSpeed = c.speed;
        f.game->gotoRoom(rm_game());
        f.frames(1);
        EXPECT_EQ(f.game->stepRate(), c.steps) << c.speed;
        EXPECT_EQ(f.game->roomSpeed(), 30) << "every rule still counts frames of the room's speed";
    }
}

// While M silences the game a muted badge shows on every screen, the title and a run alike; M
// again, or setting a volume on the settings screen, ends the silence and the badge goes.
TEST(Settings, MuteShowsItsBadgeOnEveryScreenUntilMOrAVolumeEndsIt) {
    MenuFixture f;
    f.bootMenu();
    auto badges = [&] {
        int n = 0;
        for (const auto& c : f.game->displayList().cmds)
            n += c.sprite && c.sprite->name == "spr_muted";
        return n;
    };
    f.frames(1);
    EXPECT_EQ(badges(), 0);
    f.game->toggleMute();
    f.frames(1);
    EXPECT_EQ(badges(), 1) << "the title";
    f.game->gotoRoom(rm_game());
    f.frames(2);
    EXPECT_EQ(badges(), 1) << "a run";
    f.game->toggleMute();
    f.frames(1);
    EXPECT_EQ(badges(), 0);

    f.game->toggleMute();
    openSettings(f);
    EXPECT_EQ(badges(), 1) << "the settings screen";
    o_volumeSlider& music = slider(f, engine::AudioBus::Music);
    f.tap(music.x + o_volumeSlider::kWidth / 2, music.y + o_volumeSlider::kHeight / 2);
    f.frames(1);
    EXPECT_FALSE(f.game->preferences().muted);
    EXPECT_EQ(badges(), 0);
    EXPECT_DOUBLE_EQ(f.mixer.musicBus, 0.5) << "heard again, at the volume set";
}
