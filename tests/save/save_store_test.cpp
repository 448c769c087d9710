// The game's access to the settings file: what it says on stderr about a damaged file, and a
// settings file kept through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "screens/title/o_saveNotice.hpp"
#include "startup/game_fixture.hpp"
#include "startup/store.hpp"

using namespace game;
using testing_support::GameFixture;
using testing_support::storedValue;

namespace {

// Counts newline characters, so a last line without one is not counted and empty text gives 0.
std::size_t lineCount(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

} // namespace

TEST(SaveStore, DamagedFileIsKeptOnceWithOneLineNamingTheBackup) {
    GameFixture f;
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Temp", "init1", storedValue(12, kCoinsMarkers));
        ini.writeString("Level2", "init", storedValue(40, kBestScoreMarkers));
    });
    // The raw text is read after the edit, because find must meet the [Level2] header: on a miss
    // it gives npos and replace throws. The 8 characters of the header become 9, and the whole
    // text is kept to compare with the backup later.
    std::string damaged = f.readRaw();
    damaged.replace(damaged.find("[Level2]"), 8, "[Level2]x"); // one stray byte after the header
    f.writeRaw(damaged);
    // Capturing starts before the boot, so a message from the first opening of the file counts as
    // well as one from either save.
    testing::internal::CaptureStderr();
    Game& game = f.boot();
    saveCoins(game, 13);
    saveSelLevel(game, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1u) << err;
    const std::string backup = f.file().string() + ".damaged";
    EXPECT_NE(err.find(backup), std::string::npos) << err;
    std::ifstream in(backup, std::ios::binary);
    // Both sides are raw bytes, so the backup has to hold the file as it was before the boot,
    // stray byte included.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    EXPECT_TRUE(f.hasSection("Level2")) << "the level stays unlocked";
    EXPECT_EQ(loadCoins(game), 13);
}

TEST(SaveStore, UnreadableLinesInTheStoresOwnFormAreReportedOnceAndCarried) {
    GameFixture f;
    f.edit([](engine::IniStore& ini) { ini.writeString("Temp", "init1", storedValue(12, kCoinsMarkers)); });
    // The escape ends at 01 because j is no hex digit. The line goes after text the store itself
    // wrote, so the rest of the file keeps the store's own form.
    f.writeRaw(f.readRaw() + "\x01junk\n");
    testing::internal::CaptureStderr();
    Game& game = f.boot();
    saveSelLevel(game, 2);
    saveSelLevel(game, 3);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_NE(err.find("kept as they are"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(f.file().string() + ".damaged"));
    // The leading newline in the search demands that the junk still stands on a line of its own,
    // not merely somewhere in the file.
    EXPECT_NE(f.readRaw().find("\n\x01junk\n"), std::string::npos);
    EXPECT_EQ(loadCoins(game), 12);
}

TEST(SaveStore, SettingsFileThroughALinkIsUpdatedThroughIt) {
    GameFixture f;
    const std::filesystem::path real = f.dir.path() / "elsewhere" / "saves.ovra";
    std::filesystem::create_directories(real.parent_path());
    // The link dangles at first: only the parent folder of its target exists, so the save has to
    // create the file behind it.
    std::filesystem::create_symlink(real, f.file());
    Game& game = f.boot();
    saveCoins(game, 99);
    // A save that put a new file in place of the path would turn the link into a regular file and
    // leave the target missing.
    EXPECT_TRUE(std::filesystem::is_symlink(f.file()));
    EXPECT_TRUE(std::filesystem::is_regular_file(real));
    EXPECT_EQ(loadCoins(game), 99);
    EXPECT_EQ(engine::IniStore::open(real).readString("Temp", "init1", ""), storedValue(99, kCoinsMarkers));
}

// What goes wrong with the file is told to the player once, in the game's words; a backup in the
// way takes another name and the save goes on.
TEST(SaveStore, TheFilesTroublesAreToldOnceAndNeverStopTheSave) {
    const std::string kDamaged = "\xEF\xBB\xBF[Temp]\nTemp3=2\n";
    struct Case {
        const char* what;
        std::function<void(GameFixture&)> setUp;
        const char* notice; // empty: none
        bool saved;
    };
    const Case cases[] = {
        {"a clean file", [](GameFixture&) {}, "", true},
        {"a damaged file", [&](GameFixture& f) { f.writeRaw(kDamaged); },
         "Your settings file was damaged; a copy was kept as ovra_balloon_20.ovra.damaged.", true},
        {"a damaged file with a folder where its copy goes",
         [&](GameFixture& f) {
             f.writeRaw(kDamaged);
             // The inner x makes the folder non-empty, so a plain rename cannot replace it and the
             // copy moves on to the name ending in .1.
             std::filesystem::create_directories(f.file().string() + ".damaged/x");
         },
         "Your settings file was damaged; a copy was kept as ovra_balloon_20.ovra.damaged.1.", true},
        {"a file over the size limit",
         [](GameFixture& f) {
             f.writeRaw("[Temp]\n");
             // 64u << 20 is 67108864 bytes, so the file is one byte larger than 64 MiB.
             std::filesystem::resize_file(f.file(), (64u << 20) + 1);
         },
         "Progress can't be saved: the settings file is too big.", false},
        {"a folder that cannot be made",
         [](GameFixture& f) {
             // A plain file now stands at the folder's own path, so nothing below it can be opened
             // or created.
             std::filesystem::remove_all(f.dir.path());
             std::ofstream(f.dir.path()) << "not a folder";
         },
         "Progress can't be saved: the settings file cannot be read.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        c.setUp(f);
        testing::internal::CaptureStderr();
        Game& game = f.boot();
        saveCoins(game, 7);
        // The second save would repeat a notice that is not held back, and its 8 is the value
        // checked below.
        saveCoins(game, 8);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::vector<std::string> want =
            *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{};
        // The title took what was known when it opened; the rest waits for its next opening.
        std::vector<std::string> told = game.saves().notices();
        // The title's notice goes in front because it was taken first and the vectors are compared
        // in order.
        if (const o_saveNotice* shown = game.first<o_saveNotice>()) told.insert(told.begin(), shown->text);
        EXPECT_EQ(told, want);
        EXPECT_EQ(lineCount(err), want.size()) << err;
        if (c.saved) {
            EXPECT_EQ(f.read("Temp", "init1"), storedValue(8, kCoinsMarkers));
        }
        EXPECT_EQ(loadCoins(game), 8) << "the session keeps its coins either way";
        if (std::filesystem::is_regular_file(f.dir.path())) std::filesystem::remove(f.dir.path());
    }
}
