// The settings screen: the effects switch stored when the screen is left, and the player's
// preferences (volumes heard at once, fullscreen, reduced flashing) stored in their own file.
#include <gtest/gtest.h>

#include "save/preferences.hpp"
#include "screens/menu_fixture.hpp"
#include "screens/settings/o_settingsCheckbox.hpp"
#include "screens/settings/o_volumeSlider.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {

o_settingsCheckbox& box(MenuFixture& f, std::string_view name) {
    o_settingsCheckbox* found = nullptr;
    f.game->forEach<o_settingsCheckbox>([&](o_settingsCheckbox& c) {
        if (c.name == name) found = &c;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

o_volumeSlider& slider(MenuFixture& f, engine::AudioBus bus) {
    o_volumeSlider* found = nullptr;
    f.game->forEach<o_volumeSlider>([&](o_volumeSlider& s) {
        if (s.bus == bus) found = &s;
    });
    return *found;
}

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
    EXPECT_EQ(startUpVars(f.g()).offEffects, 1) << "in memory at once";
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
    const auto prefsFile = f.dir.path() / "config" / "preferences.ini";
    f.bootMenu(engine::Platform::Desktop, false, prefsFile);
    openSettings(f);
    o_volumeSlider& music = slider(f, engine::AudioBus::Music);
    // A tap a quarter of the way along the track.
    f.tap(music.x + o_volumeSlider::kWidth / 4, music.y + o_volumeSlider::kHeight / 2);
    EXPECT_DOUBLE_EQ(f.mixer.musicBus, 0.25);
    o_volumeSlider& effects = slider(f, engine::AudioBus::Effects);
    f.tap(effects.x - 5, effects.y + 10); // just left of the track: silent
    EXPECT_DOUBLE_EQ(f.mixer.effectsBus, 0);

    f.tap(box(f, "fullscreen").x + 10, box(f, "fullscreen").y + 10);
    EXPECT_TRUE(f.menuServices.full);
    f.tap(box(f, "reducedFlashing").x + 10, box(f, "reducedFlashing").y + 10);
    EXPECT_TRUE(f.game->preferences().reducedFlashing);

    f.key(engine::keys::Back);
    const Preferences stored = loadPreferences(prefsFile);
    EXPECT_DOUBLE_EQ(stored.musicVolume, 0.25);
    EXPECT_DOUBLE_EQ(stored.effectsVolume, 0);
    EXPECT_TRUE(stored.fullscreen);
    EXPECT_TRUE(stored.reducedFlashing);
    EXPECT_EQ(f.read("Sound", "musicVolume"), "<missing>") << "nothing of them in the settings file";
    EXPECT_FALSE(f.hasSection("Sound"));
    EXPECT_FALSE(f.hasSection("Display"));
}
