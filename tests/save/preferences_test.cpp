// The desktop preferences file: a round trip, damaged values reading as their defaults key by
// key, and the file kept apart from the game's settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "save/preferences.hpp"
#include "startup/game_fixture.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_common_vars.hpp"

using namespace game;
using testing_support::GameFixture;
using testing_support::TempDir;

TEST(Preferences, WhatIsSavedReadsBack) {
    TempDir dir;
    const auto file = dir.path() / "a" / "b" / "preferences.ini"; // folders made as needed
    // Values such as 0.35, false for smoothMotion and 70 for gameSpeed differ from the defaults,
    // so a field that the writer or the reader forgot would show up when the whole struct is
    // compared.
    Preferences p;
    p.musicVolume = 0.35;
    p.effectsVolume = 0.8;
    p.muted = true;
    p.fullscreen = true;
    p.reducedFlashing = true;
    p.smoothMotion = false;
    p.windowWidth = 960;
    p.windowHeight = 1200;
    p.gameSpeed = 70;
    p.ghost = true;
    ASSERT_TRUE(savePreferences(file, p));
    EXPECT_EQ(loadPreferences(file), p);
    // A file that does not exist is no error: it gives the defaults.
    EXPECT_EQ(loadPreferences(dir.path() / "missing.ini"), Preferences{});
}

TEST(Preferences, DamagedValuesReadAsTheirDefaults) {
    TempDir dir;
    const auto file = dir.path() / "preferences.ini";
    // The first [Sound header is never closed and its value is not a number; the real section
    // follows and must still be read. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before it is loaded.
    std::ofstream(file) << "garbage without a section\n[Sound\nmusicVolume=loud\n[Sound]\nmusicVolume=1.5\n"
                           "effectsVolume=0.5\nmuted=7\n[Display]\nfullscreen=2\nreducedFlashing="
                           "1\nsmoothMotion=0.5\nwindowWidth=100\n"
                           "windowHeight=800\n\x01\x02\xff\n[Play]\ngameSpeed=75\n";
    const Preferences p = loadPreferences(file);
    EXPECT_EQ(p.musicVolume, 1) << "out of range";
    EXPECT_EQ(p.effectsVolume, 0.5) << "kept: it parses";
    EXPECT_FALSE(p.muted);
    EXPECT_FALSE(p.fullscreen);
    EXPECT_TRUE(p.reducedFlashing);
    EXPECT_TRUE(p.smoothMotion) << "neither 0 nor 1: on, as it starts";
    // The two sizes count only as a pair: a height of 800 would do by itself but is dropped along
    // with the width of 100.
    EXPECT_EQ(p.windowWidth, 0) << "too small a window is no size at all";
    EXPECT_EQ(p.windowHeight, 0);
    // A speed of 75 goes back to 100 and is not moved to a nearby allowed one.
    EXPECT_EQ(p.gameSpeed, 100) << "not one of the four speeds";
}

// Any line ends read alike, and a hand-written comment survives a save.
TEST(Preferences, LineEndsOfAnyKindReadAlikeAndCommentsStay) {
    TempDir dir;
    const auto file = dir.path() / "preferences.ini";
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        // Each underscore stands for a line end and is replaced by the one under test, so the text
        // itself must not contain any other.
        std::string text = "[Sound]_musicVolume=0.25 ; quieter at night_[Display]_fullscreen=1_";
        std::string withEnds;
        for (char c : text)
            withEnds += c == '_' ? std::string(end) : std::string(1, c);
        // Binary mode keeps the platform from translating the line ends being tested, and
        // truncating removes the file saved in the previous round.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << withEnds;
        Preferences p = loadPreferences(file);
        EXPECT_EQ(p.musicVolume, 0.25);
        EXPECT_TRUE(p.fullscreen);
        p.effectsVolume = 0.5;
        ASSERT_TRUE(savePreferences(file, p));
        EXPECT_EQ(loadPreferences(file), p);
        std::ifstream in(file, std::ios::binary);
        const std::string saved(std::istreambuf_iterator<char>(in), {});
        // The changed key is in the same section, so this line is rewritten around its comment.
        // The search includes the closing line feed: whatever ends came in, plain ones go out, and
        // a leftover carriage return would fail it.
        EXPECT_NE(saved.find("musicVolume=\"0.25\" ; quieter at night\n"), std::string::npos) << saved;
    }
}

TEST(Preferences, ADamagedFileLeavesTheSettingsFileAlone) {
    GameFixture f;
    const auto prefs = f.dir.path() / "config" / "preferences.ini";
    // An output file stream does not create folders, and without this the damaged file would never
    // be written.
    std::filesystem::create_directories(prefs.parent_path());
    std::ofstream(prefs) << "\xff\xfe[[[\n=;\n";
    f.edit([](engine::IniStore& ini) { ini.writeReal("Settings", "soundOn", 0); });
    // The raw bytes are compared, not the values, so even a rewrite with the same meaning would be
    // noticed.
    const std::string before = f.readRaw();

    f.services.setPlatform(engine::Platform::Desktop);
    f.game = std::make_unique<Game>(GameConfig{f.dir.path(), prefs});
    f.game->setServices(&f.services);
    f.game->setAudio(&f.audio);
    // Checked before begin: the preferences are already available at this point, and the
    // unreadable file has left them all at their defaults.
    EXPECT_EQ(f.game->preferences(), Preferences{});
    f.game->begin();
    f.game->runFrame({});
    EXPECT_EQ(startUpCommonVars(f.game->state()).soundOn, 0) << "the settings file is read as ever";
    f.game->preferences().musicVolume = 0.5;
    EXPECT_TRUE(f.game->savePreferences());
    EXPECT_EQ(f.readRaw(), before) << "the preferences never touch the settings file";
    EXPECT_EQ(loadPreferences(prefs).musicVolume, 0.5);
}

TEST(Preferences, TheMuteKeyIsKeptInThePreferencesAlone) {
    GameFixture f;
    const auto prefs = f.dir.path() / "config" / "preferences.ini";
    f.edit([](engine::IniStore& ini) { ini.writeReal("Settings", "soundOn", 1); });
    const std::string before = f.readRaw();
    f.game = std::make_unique<Game>(GameConfig{f.dir.path(), prefs});
    f.game->setServices(&f.services);
    f.game->setAudio(&f.audio);
    f.game->begin();
    f.game->runFrame({});
    f.game->toggleMute();
    EXPECT_TRUE(f.game->preferences().muted);
    // Read back from disk without a save in between, which shows that toggling the mute writes the
    // file by itself.
    EXPECT_TRUE(loadPreferences(prefs).muted);
    f.game->toggleMute();
    EXPECT_FALSE(loadPreferences(prefs).muted);
    EXPECT_EQ(f.readRaw(), before) << "muting never touches the settings file";
}
