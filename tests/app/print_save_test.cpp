// The save inspector, run as players run it: what it prints, that it reads as the game reads,
// and that it never writes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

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

// exitCode stays -1 when the command could not be started or did not exit normally, so a check for
// 0 or 1 fails in either case.
struct Inspection {
    int exitCode = -1;
    std::string out, err;
};

// Runs the game binary through the shell. The pipe carries only its standard output, so its error
// text goes to a temporary file that is read back and removed once the process has ended.
Inspection inspect(const std::filesystem::path& dir) {
    // The process id keeps test programs running side by side apart. Calls within one process
    // share the name, so they must run one after another.
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("ovra-print-save-" + std::to_string(::getpid()) + ".err");
    // The single quotes keep paths with spaces in one piece for the shell, which means none of the
    // three paths may hold a single quote itself.
    const std::string cmd = std::string("'") + OVRA_BINARY + "' --print-save --data-dir '" + dir.string() +
                            "' 2>'" + errFile.string() + "'";
    Inspection r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    // Reads until the pipe ends, whatever the length of the output; closing earlier could cut off
    // a process that is still writing.
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    // pclose waits for the process, so the error file is complete when it is read below. The
    // result is a wait status and not the exit code, hence the unpacking.
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(errFile);
    return r;
}

} // namespace

TEST(PrintSave, NoFileShowsAFreshInstallAndCreatesNothing) {
    testing_support::TempDir dir;
    // This folder is never made here, so the last check of the test shows whether the inspector
    // creates it.
    const std::filesystem::path missing = dir.path() / "not-yet";
    const Inspection r = inspect(missing);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["coins"], 0);
    EXPECT_EQ(j["highScore"], 0);
    EXPECT_EQ(j["selectedLevel"], 1);
    EXPECT_EQ(j["soundOn"], 1);
    EXPECT_EQ(j["soundEffectsOn"], 1);
    EXPECT_EQ(j["offEffects"], 0);
    EXPECT_EQ(j["selectedCharacter"], 0);
    EXPECT_EQ(j["bought"]["umbrellaGirl"], false);
    EXPECT_EQ(j["bought"]["helicopter"], false);
    ASSERT_EQ(j["levels"].size(), 5u);
    EXPECT_EQ(j["levels"][0]["name"], "Desert Town");
    EXPECT_EQ(j["levels"][0]["unlocked"], true);
    // Only the first level starts unlocked; the index is printed to tell which of the other four
    // failed.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(j["levels"][i]["unlocked"], false) << i;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Stores one value of each kind through the game's own save functions, then expects the inspector
// to print the same values.
TEST(PrintSave, ShowsWhatTheGameStoredAndChangesNoByte) {
    GameFixture f;
    {
        Game& game = f.boot();
        saveCoins(game, 321);
        RunVars& g = runVars(game.state());
        // The high score is not set directly: handleHighScore works from the run's score, and 77
        // must come out as the new best.
        g._score = 77;
        handleHighScore(game);
        // Levels counts from zero while unlockLevel counts from one, so Levels[1] and level 2 are
        // both the Arena, printed as levels[1].
        o_Level& arena = *levelTableVars(game.state()).Levels[1];
        arena.bestScore = 66, arena.bestCoins = 12, arena.bestStars = 2;
        saveLevelData(game, arena);
        unlockLevel(game, 2);
        // Item 2 must show up as the helicopter, with the Umbrella Girl still not bought.
        saveItem(game, 2);
        saveSelectedChar(game, 3);
        startUpCommonVars(game.state()).soundOn = 0;
        handleSound(game);
    }
    // Both are taken after the last store and before the inspector runs. The bytes show a changed
    // file, the modification time also one rewritten with the same content.
    const std::string before = f.readRaw();
    const auto mtime = std::filesystem::last_write_time(f.file());
    const Inspection r = inspect(f.dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["coins"], 321);
    EXPECT_EQ(j["highScore"], 77);
    EXPECT_EQ(j["selectedLevel"], 2);
    EXPECT_EQ(j["lastUnlockedLevel"], 2);
    EXPECT_EQ(j["levels"][1]["name"], "Arena");
    EXPECT_EQ(j["levels"][1]["unlocked"], true);
    EXPECT_EQ(j["levels"][1]["bestScore"], 66);
    EXPECT_EQ(j["levels"][1]["bestCoins"], 12);
    EXPECT_EQ(j["levels"][1]["bestStars"], 2);
    EXPECT_EQ(j["levels"][2]["unlocked"], false);
    EXPECT_EQ(j["bought"]["helicopter"], true);
    EXPECT_EQ(j["bought"]["umbrellaGirl"], false);
    EXPECT_EQ(j["selectedCharacter"], 3);
    EXPECT_EQ(j["soundOn"], 0);
    EXPECT_EQ(f.readRaw(), before);
    EXPECT_EQ(std::filesystem::last_write_time(f.file()), mtime);
}

// Each printed value is held against a fixed number and, for most, against what a booted game
// reads from the same file, so the two readers cannot drift apart unnoticed.
TEST(PrintSave, DamagedValuesPrintWhatTheGameWouldRead) {
    GameFixture f;
    const std::string key = testing_support::buildKey();
    f.edit([&](engine::IniStore& ini) {
        // The stray characters inside the encoded text are skipped when it is read: "4x-2" has to
        // give 42 coins.
        ini.writeString("Temp", "init1", "?" + fun("4x-2", key) + "?");              // edited coins
        // A score over the limit reads as 0; it is not cut down to the limit.
        ini.writeString("Temp", "TempVal", storedValue(2000000, kHighScoreMarkers)); // beyond the limit
        // There are five levels, so 9 selects none of them and the selection falls back to level
        // 1.
        ini.writeReal("Temp", "Temp3", 9);
        // A selected character that was not bought falls back to character 0.
        ini.writeReal("C1", "sc", 2); // the Umbrella Girl, never bought
        // Level4 counts from one and is printed as levels[3]. It must still show as unlocked, with
        // a best score of 0.
        ini.writeString("Level4", "init", "#$");
    });
    // The inspector goes first, so that it meets the edited file and not anything the boot below
    // might store.
    const Inspection r = inspect(f.dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    const Game& game = f.boot();
    EXPECT_EQ(j["coins"], 42);
    EXPECT_EQ(j["coins"], startUpVars(game.state()).numCoins);
    EXPECT_EQ(j["highScore"], 0);
    EXPECT_EQ(j["highScore"], startUpVars(game.state()).highScore);
    EXPECT_EQ(j["selectedLevel"], 1);
    EXPECT_EQ(j["selectedLevel"], startUpVars(game.state()).lastBackground);
    EXPECT_EQ(j["selectedCharacter"], 0);
    EXPECT_EQ(j["levels"][3]["unlocked"], true);
    EXPECT_EQ(j["levels"][3]["bestScore"], 0);
    EXPECT_EQ(j["levels"][3]["bestScore"], levelTableVars(game.state()).Levels[3]->bestScore);
}

TEST(PrintSave, UnreadableFileIsAnErrorNotAFreshInstall) {
    testing_support::TempDir dir;
    // A folder under the settings file's name exists but cannot be read as a file. That must give
    // exit code 1 and no output, unlike the missing folder above, which prints defaults.
    std::filesystem::create_directories(dir.path() / "ovra_balloon_20.ovra");
    const Inspection r = inspect(dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
}
