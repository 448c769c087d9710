// The game's access to the settings file: what it says on stderr about a damaged file, and a
// settings file kept through a link.
#include <gtest/gtest.h>

#include <filesystem>

#include "startup/game_fixture.hpp"
#include "startup/store.hpp"

using namespace game;
using testing_support::GameFixture;
using testing_support::storedValue;

namespace {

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
    std::string damaged = f.readRaw();
    damaged.replace(damaged.find("[Level2]"), 8, "[Level2]x"); // one stray byte after the header
    f.writeRaw(damaged);
    testing::internal::CaptureStderr();
    Game& game = f.boot();
    saveCoins(game, 13);
    saveSelLevel(game, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1u) << err;
    const std::string backup = f.file().string() + ".damaged";
    EXPECT_NE(err.find(backup), std::string::npos) << err;
    std::ifstream in(backup, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    EXPECT_TRUE(f.hasSection("Level2")) << "the level stays unlocked";
    EXPECT_EQ(loadCoins(game), 13);
}

TEST(SaveStore, UnreadableLinesInTheStoresOwnFormAreReportedOnceAndCarried) {
    GameFixture f;
    f.edit([](engine::IniStore& ini) { ini.writeString("Temp", "init1", storedValue(12, kCoinsMarkers)); });
    f.writeRaw(f.readRaw() + "\x01junk\n");
    testing::internal::CaptureStderr();
    Game& game = f.boot();
    saveSelLevel(game, 2);
    saveSelLevel(game, 3);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_NE(err.find("kept as they are"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(f.file().string() + ".damaged"));
    EXPECT_NE(f.readRaw().find("\n\x01junk\n"), std::string::npos);
    EXPECT_EQ(loadCoins(game), 12);
}

TEST(SaveStore, SettingsFileThroughALinkIsUpdatedThroughIt) {
    GameFixture f;
    const std::filesystem::path real = f.dir.path() / "elsewhere" / "saves.ovra";
    std::filesystem::create_directories(real.parent_path());
    std::filesystem::create_symlink(real, f.file());
    Game& game = f.boot();
    saveCoins(game, 99);
    EXPECT_TRUE(std::filesystem::is_symlink(f.file()));
    EXPECT_TRUE(std::filesystem::is_regular_file(real));
    EXPECT_EQ(loadCoins(game), 99);
    EXPECT_EQ(engine::IniStore::open(real).readString("Temp", "init1", ""), storedValue(99, kCoinsMarkers));
}
