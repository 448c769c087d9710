// Start-up as a launch sees it: defaults on a first launch, what it reads back from the settings
// file, the analytics decision, the level table it builds and keeps across rooms, damaged and
// unreadable files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "screens/levels/o_ctr_levels.hpp"
#include "startup/game_fixture.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/o_room_init.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

using namespace game;
using namespace std::literals;
using testing_support::GameFixture;
using testing_support::storedValue;

// Everything checked here comes from begin and a single frame: boot runs both, and that frame
// makes the move to the title room.
TEST(StartUp, FirstLaunchStartsWithDefaultsWritesNothingAndOpensTheTitle) {
    GameFixture f;
    std::filesystem::remove_all(f.dir.path()); // not even the folder exists yet
    Game& game = f.boot();
    const GlobalState& g = game.state();

    ASSERT_NE(game.room(), nullptr);
    EXPECT_EQ(game.room()->name, "rm_start");
    EXPECT_EQ(g.highScore, 0);
    EXPECT_EQ(g.numCoins, 0);
    EXPECT_EQ(g.soundOn, 1);
    EXPECT_EQ(g.soundEffectsOn, 1);
    EXPECT_EQ(g.offEffects, 0);
    EXPECT_DOUBLE_EQ(g.musicVolume, 0.5);
    EXPECT_EQ(g.lang, g.English);
    EXPECT_EQ(g.gameVersion, "2");
    EXPECT_EQ(g.settingsFile, "ovra_balloon_20.ovra");
    EXPECT_EQ(g.fun1.size(), 11u);
    EXPECT_EQ(g.fun2.size(), 9u);
    EXPECT_FALSE(g.GA_Tracking_ID.empty());
    EXPECT_EQ(g.adsInterval, 10);
    EXPECT_EQ(g.hitActive, 1);
    EXPECT_EQ(g.showDbg, 0);
    EXPECT_NE(g.fontScore, nullptr);
    EXPECT_NE(g.fontGame, nullptr);
    EXPECT_NE(g.fontGameSmall, nullptr);

    // Only Desert Town is open, every best is 0, Desert Town is selected.
    EXPECT_EQ(g.lastBackground, 1);
    for (int i = 0; i < 5; ++i) {
        const o_Level* rec = g.Levels[static_cast<std::size_t>(i)];
        ASSERT_NE(rec, nullptr);
        // Index 0 is the one level open without a section in the settings file; the other four
        // need a section of their own.
        EXPECT_EQ(rec->levelUnlocked, i == 0 ? 1 : 0) << i;
        EXPECT_EQ(rec->bestScore, 0);
        EXPECT_EQ(rec->bestCoins, 0);
        EXPECT_EQ(rec->bestStars, 0);
    }
    // The folder was removed before the boot, so even creating it without writing a file would
    // fail here.
    EXPECT_FALSE(std::filesystem::exists(f.dir.path())) << "start-up only reads";
    // The trace is asked as well because an attempted write may leave no file behind to look for.
    EXPECT_TRUE(f.trace.settingsWrites().empty());
}

TEST(StartUp, AnalyticsOnlyOnAPhoneWithANetworkAtLaunch) {
    struct Case {
        engine::Platform platform;
        bool network;
        // Serves as the expected flag and as the expected number of analytics starts, 0 or 1.
        int tracking;
    };
    // Both conditions have to hold: a desktop or a WinPhone with a network stays at 0, and so do
    // Android and Ios without one.
    const Case cases[] = {
        {engine::Platform::Desktop, true, 0},  {engine::Platform::Desktop, false, 0},
        {engine::Platform::WinPhone, true, 0}, {engine::Platform::Android, false, 0},
        {engine::Platform::Ios, false, 0},     {engine::Platform::Android, true, 1},
        {engine::Platform::Ios, true, 1},
    };
    for (const auto& c : cases) {
        GameFixture f;
        Game& game = f.boot(c.platform, c.network);
        const GlobalState& g = game.state();
        SCOPED_TRACE(std::string(engine::platformName(c.platform)) + (c.network ? " online" : " offline"));
        EXPECT_EQ(g.Internet, c.network ? 1 : 0);
        EXPECT_EQ(g.use_GA_Tracking, c.tracking);
        // This must stop the test on a mismatch, since the next check reads element 0.
        ASSERT_EQ(f.services.analyticsInits.size(), static_cast<std::size_t>(c.tracking));
        if (c.tracking) {
            EXPECT_EQ(f.services.analyticsInits[0], g.GA_Tracking_ID);
        }

        // A network that comes later changes nothing.
        f.services.setNetwork(true);
        // Five frames give a decision made in a frame's step the chance to show; both the flag and
        // the number of starts must stay as launch left them.
        for (int i = 0; i < 5; ++i)
            game.runFrame({});
        EXPECT_EQ(g.use_GA_Tracking, c.tracking);
        EXPECT_EQ(f.services.analyticsInits.size(), static_cast<std::size_t>(c.tracking));
    }
}

TEST(StartUp, HighScoreReadWithItsLimit) {
    struct Case {
        std::string stored;
        int expected;
        const char* what;
    };
    // The stored form has one marker byte at each end and the enciphered digits between them.
    const std::string million = storedValue(1000000, kHighScoreMarkers);
    std::string otherMarkers = million;
    // Just the two end bytes change, so the value still reads as 1000000 if the reader drops them
    // by position and does not compare them. The NUL also has to survive the trip through the
    // file.
    otherMarkers.front() = '\0';
    otherMarkers.back() = 'Z';
    // The limit itself is accepted, while one above it gives 0 and is not cut down to 1000000.
    // Text with no digits between two markers, or too short to hold both markers, gives 0 too.
    const Case cases[] = {
        {storedValue(1000000, kHighScoreMarkers), 1000000, "exactly the limit"},
        {storedValue(1000001, kHighScoreMarkers), 0, "above the limit"},
        {storedValue(999999, kHighScoreMarkers), 999999, "below the limit"},
        {storedValue(42, kHighScoreMarkers), 42, "a plain score"},
        {otherMarkers, 1000000, "other marker bytes read alike"},
        {"_@", 0, "markers only"},
        {"7", 0, "one byte"},
        {"", 0, "empty"},
    };
    // Each case gets its own fixture and so its own folder; a value left by one case cannot reach
    // the next.
    for (const auto& c : cases) {
        GameFixture f;
        // No game exists yet, so edit has nothing to reload and the boot below finds the value
        // already in the file.
        f.edit([&](engine::IniStore& ini) { ini.writeString("Temp", "TempVal", c.stored); });
        EXPECT_EQ(f.boot().state().highScore, c.expected) << c.what;
    }
}

TEST(StartUp, PlainStoredFormWhenTheBuildStoresPlainly) {
    GameFixture f;
    // In the plain form the digits stand readable between the two marker bytes: _1234@ gives 1234
    // and @77! gives 77.
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Temp", "TempVal", "_1234@");
        ini.writeString("Temp", "init1", "@77!");
    });
    // make is used in place of boot because the storage form has to be chosen before begin reads
    // the file. No frame is run: begin alone fills the values.
    Game& game = f.make();
    game.saves().setInBrowser(true);
    game.begin();
    EXPECT_EQ(startUpVars(game.state()).highScore, 1234);
    EXPECT_EQ(startUpVars(game.state()).numCoins, 77);
}

TEST(StartUp, CoinsAndSoundSettingsComeFromTheFile) {
    GameFixture f;
    // Every value written differs from its first-launch default (0 coins, both sounds 1,
    // offEffects 0), so a setting that was not read would show.
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Temp", "init1", storedValue(345, kCoinsMarkers));
        ini.writeReal("Settings", "soundOn", 0);
        ini.writeReal("Settings", "soundEffectsOn", 0);
        ini.writeReal("Settings", "offEffects", 1);
    });
    const GlobalState& g = f.boot().state();
    EXPECT_EQ(g.numCoins, 345);
    EXPECT_EQ(g.soundOn, 0);
    EXPECT_EQ(g.soundEffectsOn, 0);
    EXPECT_EQ(g.offEffects, 1);
}

TEST(StartUp, SelectedLevelOutsideOneToFiveSelectsDesertTown) {
    struct Case {
        // No value means the key is not written at all, which differs from a stored 0.
        std::optional<double> stored;
        int expected;
    };
    // 2.5 lies between 1 and 5 and still selects 1: a fraction is refused, not rounded to a
    // neighbouring level.
    const Case cases[] = {{std::nullopt, 1}, {0, 1}, {6, 1}, {-3, 1}, {2.5, 1}, {3, 3}, {5, 5}, {1, 1}};
    for (const auto& c : cases) {
        GameFixture f;
        if (c.stored) f.edit([&](engine::IniStore& ini) { ini.writeReal("Temp", "Temp3", *c.stored); });
        // The -99 is just a label in the failure message for the case without a stored value.
        EXPECT_EQ(f.boot().state().lastBackground, c.expected) << (c.stored ? *c.stored : -99);
    }
}

TEST(LevelTable, RecordsInTableOrderWithTheirTuning) {
    GameFixture f;
    const GlobalState& g = f.boot().state();
    struct Row {
        const char* type;
        int difficulty, obstForLevel, pointsObstacle;
        const char* label;
    };
    // The order is that of the table, not of the type names: o_Level05 stands second, which moves
    // o_Level02 to third place. Sorting these rows by name would break the match with eLevel.
    const Row rows[] = {
        {"o_Level01", 0, 30, 1, "DESERT#TOWN"},  {"o_Level05", 1, 40, 2, "ARENA"},
        {"o_Level02", 1, 40, 1, "ANCIENT#CITY"}, {"o_Level03", 2, 40, 2, "MOUNTAIN#VILLAGE"},
        {"o_Level04", 2, 50, 2, "OUTER#SPACE"},
    };
    EXPECT_EQ(g.numLevels, 5);
    for (int i = 0; i < 5; ++i) {
        const o_Level& rec = *g.Levels[static_cast<std::size_t>(i)];
        const Row& r = rows[i];
        EXPECT_STREQ(rec.type()->name, r.type);
        // eLevel counts from 1 while the array counts from 0, so the Arena at index 1 has eLevel
        // 2.
        EXPECT_EQ(rec.eLevel, i + 1);
        EXPECT_EQ(rec.difficulty, r.difficulty);
        EXPECT_EQ(rec.obstForLevel, r.obstForLevel);
        EXPECT_EQ(rec.pointsObstacle, r.pointsObstacle);
        EXPECT_EQ(rec.pointsCoin, 5);
        EXPECT_EQ(rec.strUnlocked, r.label);
        EXPECT_FALSE(rec.levelBackground.empty());
        EXPECT_FALSE(rec.swordDn.empty());
        EXPECT_FALSE(rec.swordUp.empty());
        EXPECT_NE(rec.swordDn, rec.swordUp);
        // levelRecord takes the number counted from 1 and must return the very record in the
        // table, hence the comparison of addresses.
        EXPECT_EQ(levelRecord(g, i + 1), &rec);
    }
    // Either value is accepted, so the test does not depend on which sword colour this start-up
    // picked.
    EXPECT_TRUE(g.useBlueSword == 0 || g.useBlueSword == 1);
}

TEST(LevelTable, EachLevelIsUnlockedByItsOwnSection) {
    GameFixture f;
    // The number in a section's name is eLevel, not the number in the type's name: Level3 belongs
    // to index 2, the Ancient City, whose type is o_Level02.
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Level3", "init", storedValue(88, kBestScoreMarkers));
        ini.writeString("Level3", "init2", storedValue(17, kBestCoinsMarkers));
        ini.writeString("Level3", "init3", storedValue(2, kStarsMarkers));
        ini.writeString("Level5", "init", storedValue(5, kBestScoreMarkers));
    });
    const GlobalState& g = f.boot().state();
    // Levels 3 and 5 are open while 2 and 4 stay closed, so an open level says nothing about the
    // ones before it.
    const int unlocked[5] = {1, 0, 1, 0, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.Levels[static_cast<std::size_t>(i)]->levelUnlocked, unlocked[i]) << i;
    const o_Level& ancient = *g.Levels[2];
    EXPECT_EQ(ancient.bestScore, 88);
    EXPECT_EQ(ancient.bestCoins, 17);
    EXPECT_EQ(ancient.bestStars, 2);
    EXPECT_EQ(g.Levels[1]->bestScore, 0); // Arena has no section: untouched defaults
    EXPECT_EQ(g.Levels[4]->bestScore, 5);
    EXPECT_EQ(g.Levels[4]->bestCoins, 0); // keys missing from a section read as their defaults
}

TEST(LevelTable, RecordsLiveAcrossRoomsAndARebuildReplacesThem) {
    GameFixture f;
    Game& game = f.boot();
    GlobalState& g = game.state();
    // The ids are kept instead of pointers because the rebuild below destroys the records; looking
    // up an old id then gives null, where an old pointer would dangle.
    std::vector<engine::InstanceId> oldIds;
    for (const o_Level* rec : g.Levels)
        oldIds.push_back(rec->id());
    // currLevel points into the table, so whoever replaces the records must move it too. The two
    // counts are set away from 0 to tell a kept record from a new one.
    g.currLevel = g.Levels[3];
    g.Levels[3]->lvlPlays = 4;
    g.Levels[3]->stars = 2;

    engine::RoomDef other;
    other.name = "rm_other";
    game.gotoRoom(other);
    // The room change takes effect in this frame, so the checks on the records have to come after
    // it.
    game.runFrame({});
    ASSERT_EQ(game.room()->name, "rm_other");
    for (engine::InstanceId id : oldIds)
        EXPECT_NE(game.find<o_Level>(id), nullptr);
    EXPECT_EQ(g.Levels[3]->lvlPlays, 4);

    // A builder replaces all five: counts start again, the level being played follows.
    game.create<o_ctr_levels>(0, 0);
    // No frame has run since the create call: the old records must be gone as soon as the builder
    // exists, not at the end of a step.
    for (engine::InstanceId id : oldIds)
        EXPECT_EQ(game.find<o_Level>(id), nullptr);
    EXPECT_EQ(game.count<o_Level>(), 5);
    ASSERT_NE(g.currLevel, nullptr);
    // The fourth level was being played, so currLevel must now be the new fourth record, with
    // eLevel 4 and its counts back at 0.
    EXPECT_EQ(g.currLevel, g.Levels[3]);
    EXPECT_EQ(g.currLevel->eLevel, 4);
    EXPECT_EQ(g.currLevel->lvlPlays, 0);
    EXPECT_EQ(g.currLevel->stars, 0);
    // One more frame shows that the builder does its work once and neither adds a second set nor
    // removes the new one.
    game.runFrame({});
    EXPECT_EQ(game.count<o_Level>(), 5);
}

TEST(LevelTable, SetLevelSelectsAndStoresValidIndicesOnly) {
    GameFixture f;
    Game& game = f.boot();
    // setLevel takes an index from 0 to 4 and stores the number counted from 1, so 2 becomes 3 in
    // the state and in the file.
    setLevel(game, 2);
    EXPECT_EQ(startUpVars(game.state()).lastBackground, 3);
    EXPECT_EQ(f.read("Temp", "Temp3"), "3");
    // These are the nearest indices outside the range; let through, they would store 0 and 6. Both
    // the state and the file must keep the 3.
    for (int bad : {-1, 5}) {
        setLevel(game, bad);
        EXPECT_EQ(startUpVars(game.state()).lastBackground, 3);
        EXPECT_EQ(f.read("Temp", "Temp3"), "3");
    }
}

TEST(StartUp, DamagedFileNeverStopsStartUpAndLosesNoValidSection) {
    GameFixture f;
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Level3", "init", storedValue(12, kBestScoreMarkers));
        ini.writeString("Level3", "init2", storedValue(3, kBestCoinsMarkers));
        ini.writeString("Level3", "init3", storedValue(1, kStarsMarkers));
        ini.writeReal("Settings", "soundOn", 0);
    });
    // Junk before, between and after the valid sections, a NUL byte, a duplicate section and a
    // truncated last line.
    std::string raw = f.readRaw();
    // The sv suffix carries the literal's length; without it the text would end at the NUL, after
    // one byte. The second Settings section holds no usable key, so soundOn has to come from the
    // first, and the last line ends inside a section name.
    raw = std::string("\x7f\0\xff junk line\n=\n[\n"sv) + raw + "\n[Settings]\n\x01\x02\x03\n[Lev";
    f.writeRaw(raw);

    Game& game = f.boot();
    const GlobalState& g = game.state();
    EXPECT_EQ(game.room()->name, "rm_start");
    // The default is 1, so the 0 shows that the valid section was read despite the junk around it.
    EXPECT_EQ(g.soundOn, 0);
    EXPECT_EQ(g.Levels[2]->levelUnlocked, 1);
    EXPECT_EQ(g.Levels[2]->bestScore, 12);

    // The next write keeps what parsed.
    saveCoins(game, 9);
    EXPECT_TRUE(f.hasSection("Level3"));
    EXPECT_EQ(f.read("Level3", "init"), storedValue(12, kBestScoreMarkers));
    EXPECT_EQ(f.read("Settings", "soundOn"), "0");
    EXPECT_EQ(f.read("Temp", "init1"), storedValue(9, kCoinsMarkers));
}

TEST(StartUp, FiftyMegabytesOfJunkStartWithDefaults) {
    GameFixture f;
    std::string junk(50u << 20, '\0');
    // A fixed seed makes the same junk on each run. The unsigned product wraps at 32 bits by the
    // language's rules, and the top byte is taken because the low bits of such a generator repeat
    // after short cycles.
    std::uint32_t x = 12345;
    for (char& c : junk) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    f.writeRaw(junk);
    Game& game = f.boot();
    EXPECT_EQ(game.room()->name, "rm_start");
    EXPECT_EQ(levelTableVars(game.state()).Levels[0]->levelUnlocked, 1);
}

TEST(StartUp, UnreadableFileGivesDefaultsSaysSoOnceAndIsNeverReplaced) {
    GameFixture f;
    // A folder where the file should be: it cannot be read as a file, whoever runs the test.
    std::filesystem::create_directories(f.file() / "inside");
    // Capturing starts before the boot, so the count covers the first read as well as the two
    // saves that follow.
    testing::internal::CaptureStderr();
    Game& game = f.boot();
    saveCoins(game, 10);
    saveSelLevel(game, 2);
    const std::string err = testing::internal::GetCapturedStderr();

    const GlobalState& g = game.state();
    EXPECT_EQ(g.highScore, 0);
    // Still 0 after saveCoins was given 10: saving does not change the count held in the running
    // game.
    EXPECT_EQ(g.numCoins, 0);
    EXPECT_EQ(g.soundOn, 1);
    EXPECT_TRUE(std::filesystem::is_directory(f.file() / "inside"));
    // One newline is one message. The failed read and both saves together may print a single line,
    // and it must name the file.
    std::size_t lines = 0;
    for (char c : err)
        lines += c == '\n';
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_NE(err.find("ovra_balloon_20.ovra"), std::string::npos) << err;
}

TEST(StartUp, UnreadablePermissionsLeaveTheFileAsItWas) {
    // The permission bits do not bind root, so the file would stay readable and the test would
    // prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    GameFixture f;
    f.edit([](engine::IniStore& ini) { ini.writeString("Temp", "init1", storedValue(500, kCoinsMarkers)); });
    const std::string before = f.readRaw();
    ::chmod(f.file().c_str(), 0);
    // The capture just keeps the expected message out of the test's output; its text is dropped.
    testing::internal::CaptureStderr();
    Game& game = f.boot();
    saveCoins(game, 1);
    testing::internal::GetCapturedStderr();
    ::chmod(f.file().c_str(), 0600);
    // The file holds 500 but could not be read, so start-up falls back to 0. Writing that state or
    // the saved 1 over the file would lose the 500, which the next check rules out.
    EXPECT_EQ(startUpVars(game.state()).numCoins, 0);
    EXPECT_EQ(f.readRaw(), before);
}

TEST(StartUp, RestartRunsStartUpAgainFromTheBootRoom) {
    GameFixture f;
    Game& game = f.boot();
    GlobalState& g = game.state();
    // These three live in memory and must be cleared by the restart, while the 31 coins go to the
    // file and must come back from it.
    g.inEndlessMode = 1;
    g.numPlays = 7;
    g._score = 99;
    saveCoins(game, 31);
    const engine::InstanceId oldDesert = g.Levels[0]->id();

    game.restartGame();
    game.runFrame({}); // restart: the boot room, whose start-up moves on
    game.runFrame({}); // … to the title
    EXPECT_EQ(game.room()->name, "rm_start");
    EXPECT_EQ(g.inEndlessMode, 0);
    EXPECT_EQ(g.numPlays, 0);
    EXPECT_EQ(g._score, 0);
    EXPECT_EQ(g.numCoins, 31);
    ASSERT_NE(g.Levels[0], nullptr);
    // A new id shows that the table was built again and not carried over; the count after it shows
    // that the old five are gone.
    EXPECT_NE(g.Levels[0]->id(), oldDesert);
    EXPECT_EQ(game.count<o_Level>(), 5);
}

TEST(GlobalStateResets, RunAndObstacleControllerGroupsGoBackToTheirStartValues) {
    // A bare GlobalState is enough: both resets work on its fields without a game, a room or a
    // file.
    GlobalState g;
    g._score = 5, g.obstPassed = 9, g.maxHearts = 0, g.QM_xPos = 3, g.dbg_string4 = "x", g.gapAtObst = 7;
    g.levelSound = "snd_x", g.textGetReady = 12, g.isGameOver = 1, g.inSpaceBgr = 1;
    g.highScore = 40, g.inEndlessMode = 1, g.numPlays = 3; // other groups stay
    // The argument is the frame rate, and the start speed grows with it: 60 gives -6 and 30 gives
    // -3.
    g.resetRun(60);
    EXPECT_EQ(g._score, 0);
    EXPECT_EQ(g.obstPassed, 0);
    EXPECT_EQ(g.maxHearts, 3);
    EXPECT_DOUBLE_EQ(g.QM_xPos, -1);
    EXPECT_EQ(g.dbg_string4, "-");
    EXPECT_EQ(g.gapAtObst, -1);
    EXPECT_EQ(g.levelSound, "");
    EXPECT_EQ(g.textGetReady, 0);
    EXPECT_EQ(g.isGameOver, 0);
    EXPECT_DOUBLE_EQ(g.objectsSpeed, -6); // −(60/30)·3
    EXPECT_EQ(g.obst, nullptr);
    EXPECT_EQ(g.highScore, 40);
    EXPECT_EQ(g.inEndlessMode, 1);
    EXPECT_EQ(g.numPlays, 3);
    g.resetRun(30);
    EXPECT_DOUBLE_EQ(g.objectsSpeed, -3);

    // Values away from the defaults are set first, so the reset has something to undo. Each
    // smallest gap start lies below its normal one: 90 under 120 across, and 260 under 330 in
    // height.
    g.createSwords = 0, g.xGapFrom = 1, g.yGapFromMin = 2, g.gapReduced = 1, g.birdSpeechShown = 1;
    g.resetObstacleController();
    EXPECT_EQ(g.createSwords, 1);
    EXPECT_EQ(g.xGapFrom, 120);
    EXPECT_EQ(g.xGapTo, 140);
    EXPECT_EQ(g.xGapFromMin, 90);
    EXPECT_EQ(g.yGapFrom, 330);
    EXPECT_EQ(g.yGapTo, 360);
    EXPECT_EQ(g.yGapFromMin, 260);
    EXPECT_EQ(g.gapReduced, 0);
    EXPECT_EQ(g.birdSpeechShown, 0);
}
