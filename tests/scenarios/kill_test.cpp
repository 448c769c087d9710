// The settings file and the records under sudden death: the real binary plays headless with the
// autopilot while a timeline holds the balloon down every few seconds, so runs end (and both
// files are written) again and again, and the process is killed with SIGKILL at random moments.
// After every kill each file must be the old version or a whole new one (never torn, nothing
// lost, no run gone from the boards), and temporary files must not pile up: once a later session
// has written, none is left.
//
// 50 kills here; OVRA_KILLS sets another number (scripts/kill_test.sh).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/ini_store.hpp"
#include "engine/random.hpp"
#include "save/records.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::IniStore;

constexpr const char* kSettings = "ovra_balloon_20.ovra";
constexpr const char* kRecords = "records.ini";
// Frames a killed session would run: far more than it lives.
constexpr long kFrames = 300000;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Temporary files of the settings file (or of another file) in the folder.
std::vector<std::string> tempFiles(const fs::path& dir, const char* of = kSettings) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(std::string(of) + ".", 0) == 0 && n.find(".tmp") != std::string::npos) out.push_back(n);
    }
    return out;
}

// Starts the game headless on `data`, output thrown away.
pid_t startGame(const fs::path& data, const fs::path& timeline, long frames, int seed) {
    std::vector<std::string> args{
        OVRA_BINARY,          "--headless", "--autoplay",  "--frames",     std::to_string(frames), "--seed",
        std::to_string(seed), "--data-dir", data.string(), "--assets-dir", OVRA_TEST_DATA_DIR,     "--input",
        timeline.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// Whether `after` is a whole file as the store writes it, holding every section and key of
// `before` (values may have changed: that is the new version).
bool wholeAndNothingLost(const std::string& before, const std::string& after, std::string& why) {
    const IniStore now = IniStore::parse(after);
    if (now.damaged() || now.toText() != after)
        return why = "torn: not a whole file as the store writes it", false;
    const IniStore old = IniStore::parse(before);
    for (const auto& s : old.sections())
        for (const auto& [key, value] : s.keys)
            if (!now.find(s.name, key)) return why = "lost " + s.name + "/" + key, false;
    return true;
}

// The runs on the boards of a records file (how many, and the run counter).
std::pair<std::size_t, std::uint64_t> boardRuns(const std::string& text) {
    const game::Records rec = game::readRecords(IniStore::parse(text));
    std::size_t n = 0;
    for (const auto& b : rec.boards)
        n += b.size();
    return {n, rec.runs};
}

// The levels whose best run is stored whole, to be watched.
std::size_t storedRuns(const std::string& text) {
    const game::Records rec = game::readRecords(IniStore::parse(text));
    return static_cast<std::size_t>(std::count_if(rec.replays.begin(), rec.replays.end(),
                                                  [](const game::StoredRun& r) { return r.run != 0; }));
}

TEST(KillTest, SettingsFileIsAlwaysTheOldOrTheNewVersion) {
    const char* env = std::getenv("OVRA_KILLS");
    const int kills = env ? std::atoi(env) : 50;
    const fs::path dir = fs::temp_directory_path() / ("ovra_kill_" + std::to_string(::getpid()));
    const fs::path data = dir / "data";
    fs::remove_all(dir);
    fs::create_directories(data);

    // The autopilot plays (and collects coins) until the balloon is held down for three seconds in
    // every 17: each hold ends a run, and the run's end writes the file.
    {
        std::ofstream tl(dir / "crash.txt");
        for (long f = 400; f < kFrames; f += 500)
            tl << f << " touch-down 240 300\n" << f + 90 << " touch-up 240 300\n";
    }
    // A big settings file makes each write take long enough for kills to land inside it.
    {
        IniStore ini = IniStore::open(data / kSettings);
        for (int k = 0; k < 1000; ++k)
            ini.writeString("Notes", "n" + std::to_string(k),
                            std::string(200, static_cast<char>('a' + k % 26)));
        ini.writeString("Level1", "init", "#\x01\x02$");
        ASSERT_TRUE(ini.close());
    }

    engine::Random rng(12);
    int changed = 0, midWrite = 0, recordsChanged = 0;
    for (int i = 0; i < kills; ++i) {
        const std::string before = readBytes(data / kSettings);
        const std::string recordsBefore = readBytes(data / kRecords);
        const pid_t pid = startGame(data, dir / "crash.txt", kFrames, i);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(rng.integer(100, 900)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << i << ": the game ended before it was killed";

        ASSERT_TRUE(fs::exists(data / kSettings)) << "kill " << i << ": the settings file is gone";
        const std::string after = readBytes(data / kSettings);
        std::string why;
        if (after != before) {
            ++changed;
            ASSERT_TRUE(wholeAndNothingLost(before, after, why)) << "kill " << i << ": " << why;
        }
        const std::string recordsAfter = readBytes(data / kRecords);
        if (recordsAfter != recordsBefore) {
            ++recordsChanged;
            ASSERT_TRUE(wholeAndNothingLost(recordsBefore, recordsAfter, why))
                << "kill " << i << ": records " << why;
            const auto [runsBefore, counterBefore] = boardRuns(recordsBefore);
            const auto [runsAfter, counterAfter] = boardRuns(recordsAfter);
            ASSERT_GE(runsAfter, runsBefore) << "kill " << i << ": a run left the boards";
            ASSERT_GE(counterAfter, counterBefore) << "kill " << i << ": the run counter went back";
            ASSERT_GE(storedRuns(recordsAfter), storedRuns(recordsBefore))
                << "kill " << i << ": a stored best run was lost";
        }
        ASSERT_LE(tempFiles(data, kRecords).size(), 1u) << "kill " << i << ": temporary records pile up";
        // Every write first clears what killed writes left, so at most the last write killed
        // midway has left its temporary file.
        const std::vector<std::string> temps = tempFiles(data);
        ASSERT_LE(temps.size(), 1u) << "kill " << i << ": temporary files pile up";
        for (const std::string& t : temps)
            midWrite += t.find(".tmp" + std::to_string(pid)) != std::string::npos;
    }

    // A session that runs to its end (two runs ended, so two writes) leaves no temporary file.
    const pid_t last = startGame(data, dir / "crash.txt", 1500, 1);
    int status = 0;
    ::waitpid(last, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(tempFiles(data).empty()) << tempFiles(data).front();
    EXPECT_TRUE(tempFiles(data, kRecords).empty()) << tempFiles(data, kRecords).front();
    EXPECT_GT(recordsChanged, 0) << "the runs' ends wrote the records";
    EXPECT_GT(storedRuns(readBytes(data / kRecords)), 0u) << "a best run is stored to be watched";
    std::string why;
    EXPECT_TRUE(wholeAndNothingLost(readBytes(data / kSettings), readBytes(data / kSettings), why)) << why;
    std::printf("[ kills ] %d kills: %d found a new version (%d of the records), %d killed a write midway (a "
                "temporary file left), 0 torn, 0 lost\n",
                kills, changed, recordsChanged, midWrite);
    fs::remove_all(dir);
}

} // namespace
