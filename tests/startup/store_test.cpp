// The store operations against a real settings file: what each writes and in which form, what
// reads back, the high score's posting and storing, the sound toggle, and the file's integrity.
#include <gtest/gtest.h>

#include "startup/game_fixture.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

using namespace game;
using testing_support::GameFixture;
using testing_support::storedValue;

namespace {

// Gives two lowercase digits for each byte, high half first, so "1" (0x31) becomes "31". The trace
// test uses it to compare stored bytes that may not be printable.
std::string hexOf(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned because a plain char may be signed: a byte above 0x7f would
    // then shift to a negative index into kHex.
    for (unsigned char c : bytes)
        out += {kHex[c >> 4], kHex[c & 15]};
    return out;
}

} // namespace

// Saves one level's three best values, checks their bytes in the file, then loads them back into
// cleared fields.
TEST(Store, LevelDataRoundTripsInItsStoredForms) {
    GameFixture f;
    Game& game = f.boot();
    // Levels counts from 0 while the file's sections count from 1, so entry 1 is stored under
    // "Level2".
    o_Level& arena = *levelTableVars(game.state()).Levels[1];
    arena.bestScore = 123;
    arena.bestCoins = 45;
    arena.bestStars = 3;
    saveLevelData(game, arena);

    const std::string score = f.read("Level2", "init");
    ASSERT_EQ(score.size(), 5u); // marker, three enciphered digits, marker
    EXPECT_EQ(score.front(), '#');
    EXPECT_EQ(score.back(), '$');
    // Comparing the whole string also covers the enciphered digits, which the size and marker
    // checks above leave open.
    EXPECT_EQ(score, storedValue(123, kBestScoreMarkers));
    const std::string coins = f.read("Level2", "init2");
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins.front(), '*');
    EXPECT_EQ(coins.back(), '&');
    EXPECT_EQ(f.read("Level2", "init3").size(), 1u); // stars: no markers

    // Cleared first, so the values checked below can only come from the load. The load answers 1
    // when the level's section was found.
    arena.bestScore = arena.bestCoins = arena.bestStars = 0;
    EXPECT_EQ(loadLevelData(game, arena), 1);
    EXPECT_EQ(arena.bestScore, 123);
    EXPECT_EQ(arena.bestCoins, 45);
    EXPECT_EQ(arena.bestStars, 3);

    // Three enciphered digits of stars are three bytes.
    arena.bestStars = 123;
    saveLevelData(game, arena);
    EXPECT_EQ(f.read("Level2", "init3").size(), 3u);
}

// Each value needs more than a signed 32-bit integer: 2^31 is one past its maximum, 99,999,999,999
// takes 37 bits and 2^40 takes 41. A narrower step in either saving or loading would show as a
// changed number.
TEST(Store, BigBestValuesReadBackAsStored) {
    GameFixture f;
    Game& game = f.boot();
    o_Level& arena = *levelTableVars(game.state()).Levels[1];
    arena.bestScore = 99'999'999'999;
    arena.bestCoins = Count{1} << 31;
    arena.bestStars = Count{1} << 40; // an edited file: written back as it was read
    saveLevelData(game, arena);
    arena.bestScore = arena.bestCoins = arena.bestStars = 0;
    ASSERT_EQ(loadLevelData(game, arena), 1);
    EXPECT_EQ(arena.bestScore, 99'999'999'999);
    EXPECT_EQ(arena.bestCoins, Count{1} << 31);
    EXPECT_EQ(arena.bestStars, Count{1} << 40);
}

TEST(Store, MissingLevelSectionLeavesTheRecordAlone) {
    GameFixture f;
    Game& game = f.boot();
    // Entry 4 belongs to section "Level5", which nothing in this test writes. The load must answer
    // 0 and leave the fields as they are, not reset them to zero.
    o_Level& space = *levelTableVars(game.state()).Levels[4];
    // Three different nonzero values, so a cleared or swapped field shows.
    space.bestScore = 7, space.bestCoins = 8, space.bestStars = 1;
    EXPECT_EQ(loadLevelData(game, space), 0);
    EXPECT_EQ(space.bestScore, 7);
    EXPECT_EQ(space.bestCoins, 8);
    EXPECT_EQ(space.bestStars, 1);
}

// Loading sets aside the first and last byte whatever they are, deciphers what lies between and
// keeps only the digits. Anything too short to hold a digit between two markers counts as 0.
TEST(Store, CoinsReadAsTheDigitsTheirDecipheringLeaves) {
    GameFixture f;
    Game& game = f.boot();
    saveCoins(game, 250);
    const std::string stored = f.read("Temp", "init1");
    // 250 has three digits, and the two markers make five bytes.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored.front(), '@');
    EXPECT_EQ(stored.back(), '!');
    EXPECT_EQ(loadCoins(game), 250);

    struct Case {
        std::string stored;
        int coins;
        const char* what;
    };
    // Only the two outer bytes change; the enciphered digits stay. The amount must still be 250,
    // so the markers count by position and not by value.
    std::string otherMarkers = stored;
    otherMarkers.front() = '\n';
    otherMarkers.back() = '\0';
    const Case cases[] = {
        {otherMarkers, 250, "other marker bytes"},
        {"@!", 0, "markers only"},
        {"x", 0, "one byte"},
        {"", 0, "empty"},
    };
    for (const auto& c : cases) {
        // The file is edited while the game is running, and each load must see the edit made just
        // before it.
        f.edit([&](engine::IniStore& ini) { ini.writeString("Temp", "init1", c.stored); });
        EXPECT_EQ(loadCoins(game), c.coins) << c.what;
    }
    // An edited value reads as whatever digits deciphering leaves; never negative.
    const std::string key = testing_support::buildKey();
    // Here fun puts the plain text "-12.5x" into its stored form. Reading it back drops the minus,
    // the point and the x, which leaves 1, 2 and 5, hence 125.
    const std::string edited = "@" + fun("-12.5x", key) + "!";
    f.edit([&](engine::IniStore& ini) { ini.writeString("Temp", "init1", edited); });
    EXPECT_EQ(loadCoins(game), 125);
}

TEST(Store, CoinsWithoutTheTempSectionAreZero) {
    GameFixture f;
    // The file exists and holds a level section, but no "Temp". It is written before the boot, so
    // the game starts with it in place.
    f.edit([](engine::IniStore& ini) { ini.writeString("Level1", "init", "#x$"); });
    EXPECT_EQ(loadCoins(f.boot()), 0);
}

TEST(Store, SelectedAndUnlockedLevels) {
    GameFixture f;
    Game& game = f.boot();
    EXPECT_EQ(readSelLevel(game), 1); // missing
    // 0 and 6 both read back as 1, the same answer as for a missing value, so a caller gets a
    // usable level number even from a bad file.
    for (int bad : {0, 6}) {
        saveSelLevel(game, bad);
        EXPECT_EQ(readSelLevel(game), 1) << bad;
    }
    saveSelLevel(game, 4);
    EXPECT_EQ(readSelLevel(game), 4);

    // Unlocking Ancient City: its index as the last unlocked level, its number selected.
    unlockLevel(game, 3);
    // Number 3 is stored as index 2 in Temp2 and as number 3 in Temp3. Both are plain digits
    // without markers, unlike the coins in the same section.
    EXPECT_EQ(f.read("Temp", "Temp2"), "2");
    EXPECT_EQ(f.read("Temp", "Temp3"), "3");
}

// One call makes two separate decisions. A score that equals or beats the best is stored, except
// on a phone with hits off. Signing in and posting also need a phone, a network and a score of at
// least 20.
TEST(Store, HighScorePostingAndStoring) {
    struct Case {
        const char* what;
        engine::Platform platform;
        bool network;
        int hitActive, amazon, score, high;
        // The name also picks the check below: with nullptr the list of posts must be empty,
        // otherwise it must hold exactly one post to this board.
        const char* board; // nullptr: nothing posted
        bool signIn;
        bool stored;
    };
    using P = engine::Platform;
    // The rows work in pairs around each limit: 19 against 20 for posting, 25 against 25 and 30
    // against 31 for the best, then the same switch on two platforms. On Android the amazon switch
    // stops the post but not the sign-in; on iOS it changes nothing.
    const Case cases[] = {
        {"19 beats 10: stored, not posted", P::Android, true, 1, 0, 19, 10, nullptr, false, true},
        {"equal at 25: stored and posted", P::Android, true, 1, 0, 25, 25, "ovra_balloon_highscore_android",
         true, true},
        {"exactly 20 is posted", P::Ios, true, 1, 0, 20, 3, "ovra_balloon_highscore_ios", true, true},
        {"below the best: nothing", P::Android, true, 1, 0, 30, 31, nullptr, false, false},
        {"no network: stored only", P::Ios, false, 1, 0, 500, 10, nullptr, false, true},
        {"desktop never posts", P::Desktop, true, 1, 0, 500, 10, nullptr, false, true},
        {"amazon signs in, posts nowhere", P::Android, true, 1, 1, 500, 10, nullptr, true, true},
        {"amazon switch means nothing on iOS", P::Ios, true, 1, 1, 500, 10, "ovra_balloon_highscore_ios",
         true, true},
        {"hits off on a phone: neither", P::Android, true, 0, 0, 500, 10, nullptr, false, false},
        {"hits off on a desktop: still stored", P::Desktop, true, 0, 0, 500, 10, nullptr, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row, so posts, sign-ins and the settings file start empty and no
        // row sees what an earlier one stored.
        GameFixture f;
        Game& game = f.boot(c.platform, c.network);
        StartUpVars& g = startUpVars(game.state());
        g.hitActive = c.hitActive;
        g.amazonBuild = c.amazon;
        // The run's score and the old best must both be set before handleHighScore, which takes no
        // values and compares the two from the game's state.
        runVars(game.state())._score = c.score;
        g.highScore = c.high;
        handleHighScore(game);

        EXPECT_EQ(f.services.signIns, c.signIn ? 1 : 0);
        if (c.board) {
            // An assertion that stops the test, because the next lines read posts[0].
            ASSERT_EQ(f.services.posts.size(), 1u);
            EXPECT_EQ(f.services.posts[0].board, c.board);
            EXPECT_DOUBLE_EQ(f.services.posts[0].score, c.score);
        } else {
            EXPECT_TRUE(f.services.posts.empty());
        }
        if (c.stored) {
            EXPECT_EQ(g.highScore, c.score);
            EXPECT_EQ(f.read("Temp", "TempVal"), storedValue(c.score, kHighScoreMarkers));
        } else {
            EXPECT_EQ(g.highScore, c.high);
            // The old best was set in memory only, so the file has no such key unless
            // handleHighScore wrote it; the fixture reports that as "<missing>".
            EXPECT_EQ(f.read("Temp", "TempVal"), "<missing>");
        }
    }
}

TEST(Store, StoredHighScoreIsWhatTheNextLaunchReads) {
    GameFixture f;
    {
        // The first game's reference stays inside this block, because the same fixture boots again
        // below. The settings file is what carries the score from one boot to the next.
        Game& game = f.boot();
        runVars(game.state())._score = 1000000;
        handleHighScore(game);
    }
    EXPECT_EQ(startUpVars(f.boot().state()).highScore, 1000000);
}

TEST(Store, SoundToggleStartsOrStopsMusicThenStoresBothFlags) {
    GameFixture f;
    Game& game = f.boot();
    StartUpCommonVars& common = startUpCommonVars(game.state());
    // The counters are cleared after this call, so neither the title's music nor this stop counts
    // in the checks below.
    f.audio.stopAll(); // the title's own music ends, as a run ends it
    f.audio.plays.clear();
    f.audio.stopAlls = 0;

    // The two flags differ, so storing them under each other's key would show.
    common.soundOn = 1;
    common.soundEffectsOn = 0;
    handleSound(game);
    ASSERT_EQ(f.audio.plays.size(), 1u);
    EXPECT_EQ(f.audio.plays[0].sound, "snd_start_screen01");
    EXPECT_EQ(f.audio.plays[0].priority, 1);
    EXPECT_TRUE(f.audio.plays[0].loop);
    EXPECT_EQ(f.read("Settings", "soundOn"), "1");
    EXPECT_EQ(f.read("Settings", "soundEffectsOn"), "0");

    handleSound(game); // already playing: not started twice
    EXPECT_EQ(f.audio.plays.size(), 1u);
    EXPECT_EQ(f.audio.stopAlls, 0);

    // Turning the sound off must stop the music once, start nothing and still write the flag.
    common.soundOn = 0;
    handleSound(game);
    EXPECT_EQ(f.audio.stopAlls, 1);
    EXPECT_EQ(f.audio.plays.size(), 1u);
    EXPECT_EQ(f.read("Settings", "soundOn"), "0");
}

TEST(Store, BoughtItems) {
    GameFixture f;
    Game& game = f.boot();
    saveItem(game, 0);
    saveItem(game, -2);
    // No file at all after two refused items also shows that booting alone writes nothing.
    EXPECT_FALSE(std::filesystem::exists(f.file())) << "items are numbered from 1";
    saveItem(game, 2);
    EXPECT_EQ(f.read("C", "b2"), "s");
    // Item 2 was saved first, and item 1 must still be missing: each item has its own key, "b" and
    // its number.
    EXPECT_EQ(f.read("C", "b1"), "<missing>");
    EXPECT_TRUE(readItemBought(game, 2));
    EXPECT_FALSE(readItemBought(game, 1));
    saveItem(game, 1);
    EXPECT_TRUE(readItemBought(game, 1));
    saveItem(game, 3); // a third character for sale has its own key
    EXPECT_EQ(f.read("C", "b3"), "s");
    EXPECT_TRUE(readItemBought(game, 3));
    // Only the exact text "s" means bought. Key b1 held "s" before this loop, so each false answer
    // comes from the edited value.
    for (const char* notS : {"S", "s ", "yes", "1", ""}) {
        f.edit([&](engine::IniStore& ini) { ini.writeString("C", "b1", notS); });
        EXPECT_FALSE(readItemBought(game, 1)) << '"' << notS << '"';
    }
}

TEST(Store, EveryWriteIsTracedWithItsBytes) {
    GameFixture f;
    Game& game = f.boot();
    // Events from the boot are dropped, so the indices below count only the writes made here.
    f.trace.events.clear();
    saveCoins(game, 987);
    unlockLevel(game, 2);
    const auto writes = f.trace.settingsWrites();
    // One write for the coins and two for the unlocking, in the order of the calls: the last
    // unlocked index first, then the selected number.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0]["section"], "Temp");
    EXPECT_EQ(writes[0]["key"], "init1");
    // The trace gives values as hex of the bytes in the file, so enciphered coins stay readable
    // there and the plain "1" appears as "31".
    EXPECT_EQ(writes[0]["value"], hexOf(f.read("Temp", "init1")));
    EXPECT_EQ(writes[1]["key"], "Temp2");
    EXPECT_EQ(writes[1]["value"], hexOf("1"));
    EXPECT_EQ(writes[2]["key"], "Temp3");
    EXPECT_EQ(writes[2]["value"], hexOf("2"));
}

TEST(Store, EveryByteSurvivesTheFile) {
    GameFixture f;
    Game& game = f.boot();
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    {
        // This handle goes out of scope before the file is opened again for reading below.
        auto file = game.saves().open();
        file.writeString("Temp", "TempVal", all);
        // Each byte is also stored alone, where it is both the first and the last of its value.
        // Spaces, quotes and line breaks are the easiest to lose at the edges.
        for (int b = 0; b < 256; ++b)
            file.writeString("Level" + std::to_string(b), "init", std::string(1, static_cast<char>(b)));
    }
    auto file = game.saves().open();
    EXPECT_EQ(file.ini().readString("Temp", "TempVal", ""), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(file.ini().readString("Level" + std::to_string(b), "init", ""), std::string(1, char(b)))
            << b;
}

TEST(Store, EncipheredValuesSurviveWhateverBytesTheyBecome) {
    // Every coin count up to 3000 through the file and back: their enciphered bytes cover line
    // breaks, quotes, NUL, ';', '#', '=' and '['.
    GameFixture f;
    Game& game = f.boot();
    // Steps of 7 give 429 amounts, from 0 to 2996, with one to four digits.
    for (int coins = 0; coins <= 3000; coins += 7) {
        saveCoins(game, coins);
        ASSERT_EQ(loadCoins(game), coins);
    }
}

TEST(Store, PlainFormWhenStoringPlainly) {
    GameFixture f;
    Game& game = f.boot();
    // From here on digits are stored as they are, but the markers stay, so 123 becomes "@123!". It
    // must be set before the first save, as it decides the form written.
    game.saves().setInBrowser(true);
    saveCoins(game, 123);
    EXPECT_EQ(f.read("Temp", "init1"), "@123!");
    EXPECT_EQ(loadCoins(game), 123);
    o_Level& desert = *levelTableVars(game.state()).Levels[0];
    desert.bestScore = 40, desert.bestCoins = 6, desert.bestStars = 2;
    saveLevelData(game, desert);
    EXPECT_EQ(f.read("Level1", "init"), "#40$");
    EXPECT_EQ(f.read("Level1", "init2"), "*6&");
    EXPECT_EQ(f.read("Level1", "init3"), "2");
    desert.bestScore = desert.bestCoins = desert.bestStars = 0;
    EXPECT_EQ(loadLevelData(game, desert), 1);
    EXPECT_EQ(desert.bestScore, 40);
    EXPECT_EQ(desert.bestStars, 2);
    runVars(game.state())._score = 77;
    handleHighScore(game);
    // The high score has markers of its own, '_' and '@'. The '@' that opens a coin value closes
    // this one.
    EXPECT_EQ(f.read("Temp", "TempVal"), "_77@");
}

TEST(Store, WritesAddAndChangeButNeverRemove) {
    GameFixture f;
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Somebody", "else", "kept");
        // A valid amount of 5 is already there, so saving 6 below replaces a value and doesn't
        // only add one.
        ini.writeString("Temp", "init1", storedValue(5, kCoinsMarkers));
        ini.writeString("Temp", "extra", "kept too");
    });
    Game& game = f.boot();
    saveCoins(game, 6);
    saveSelLevel(game, 2);
    EXPECT_EQ(f.read("Somebody", "else"), "kept");
    EXPECT_EQ(f.read("Temp", "extra"), "kept too");
    EXPECT_EQ(loadCoins(game), 6);
}

TEST(Store, UnwritableFolderSaysSoOnceAndTheGameGoesOn) {
    GameFixture f;
    // A plain file where the settings folder should be: the folder can never be made.
    std::filesystem::remove_all(f.dir.path());
    // The stream is a temporary and closes at the end of this statement, so the plain file is in
    // place before the boot.
    std::ofstream(f.dir.path()) << "not a folder";
    // Capturing starts before the boot, so a message printed while starting would count too.
    testing::internal::CaptureStderr();
    Game& game = f.boot();
    saveCoins(game, 3);
    saveSelLevel(game, 2);
    handleSound(game);
    const std::string err = testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (char c : err)
        lines += c == '\n';
    // The calls above attempt several writes, yet only one line may be printed.
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_EQ(loadCoins(game), 3) << "the session keeps what it could not save";
    std::filesystem::remove(f.dir.path());
}

TEST(Store, ShopAndSettingsScreenValues) {
    GameFixture f;
    Game& game = f.boot();
    // Without a stored value the character is 0, whereas the selected level starts at 1.
    EXPECT_EQ(readSelectedChar(game), 0);
    saveSelectedChar(game, 3);
    EXPECT_EQ(f.read("C1", "sc"), "3");
    EXPECT_EQ(readSelectedChar(game), 3);
    // saveOffEffects takes no value: it writes what the common variables hold, so the flag is set
    // there first.
    startUpCommonVars(game.state()).offEffects = 1;
    saveOffEffects(game);
    EXPECT_EQ(f.read("Settings", "offEffects"), "1");
}
