// The game binary as a user runs it: the real binary, its exit codes and messages, and headless
// sessions that replay to the same bytes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// Each test gets a fresh scratch folder, writes its input files there, starts the game binary as a
// child process and judges it by its exit status, its captured output and the files it leaves. The
// fixture's run() carries this: it builds the argument list, sends both output streams to files in
// the folder, waits for the child and reads the files back into an Outcome. The two stream files
// are overwritten by the next run, but an Outcome holds copies and stays valid. Tests that compare
// sessions give each its own settings folder, so nothing saved by one can reach the other.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The status stays -1 when the child could not be started; otherwise it is the exit code, or 128
// plus the signal number when a signal ended the child.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps the bytes as they are, which the replay and PNG checks depend on. A file that
// cannot be opened gives an empty string, so a missing file looks like an empty one.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        dir = fs::temp_directory_path() / ("ovra_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died before TearDown may have left a folder under the same name, and
        // process ids are reused.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream is closed at the end of its statement, so a child started afterwards
    // reads the whole text. An existing file of that name is replaced, which lets a loop reuse one
    // name.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    // Runs the game binary with the arguments, its own settings folder and the built data, in an
    // environment changed by `env` ("NAME=VALUE" sets, "NAME" unsets). A run that has not ended
    // after a minute is killed (status 128 + 9). `under`: a program and its arguments that run
    // the binary (it comes after them).
    Outcome run(std::vector<std::string> args, const std::string& dataDir = "data",
                const std::vector<std::string>& env = {}, std::vector<std::string> under = {}) {
        std::vector<std::string> all = std::move(under);
        all.push_back(OVRA_BINARY);
        if (!dataDir.empty()) {
            all.insert(all.end(),
                       {"--data-dir", (dir / dataDir).string(), "--assets-dir", OVRA_TEST_DATA_DIR});
        }
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path out = dir / "stdout", err = dir / "stderr";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome r;
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (std::none_of(env.begin(), env.end(),
                             [&](const std::string& c) { return c.substr(0, c.find('=')) == name; }))
                envText.push_back(entry);
        }
        for (const std::string& c : env)
            if (c.find('=') != std::string::npos) envText.push_back(c);
        std::vector<char*> envp;
        for (auto& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return r;
        }
        int ws = 0;
        for (int waited = 0; waitpid(pid, &ws, WNOHANG) == 0; ++waited) {
            if (waited == 600) {
                ::kill(pid, SIGKILL);
                waitpid(pid, &ws, 0);
                break;
            }
            ::usleep(100 * 1000);
        }
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    fs::path dir;
};

// A closing newline adds no entry: "a\n" gives one line, "a\n\n" gives two and empty text gives
// none.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

} // namespace

TEST_F(Cli, UnknownOptionSaysSoInOneLineAndExits2) {
    // An invented name, an option with no value after it, and a name joined to its value by an
    // equals sign must all end the same way.
    for (const char* bad : {"--frobnicate", "--frames", "--platform=ps2"}) {
        SCOPED_TRACE(bad);
        const Outcome r = run({"--headless", bad}, "");
        EXPECT_EQ(r.status, 2);
        // rfind with start position 0 can match only at the very beginning, so this is a
        // starts-with test.
        EXPECT_EQ(r.err.rfind("ovra-balloon: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(Cli, BadValuesAndInputsAreRefusedWithOneLineAndExit2) {
    const fs::path big = write("big.txt", "1 suspend\n");
    fs::resize_file(big, (64u << 20) + 1); // sparse: costs no disk
    fs::create_directories(dir / "folder");
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> args;
        const char* what;
    };
    const Case cases[] = {
        {{"--seed", " -1"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "+5"}, "--seed needs a whole number"},
        {{"--seed", "5 "}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--frames", " 5"}, "--frames needs a whole number"},
        {{"--frames", "10", "--state-at", "5,11"}, "--state-at frame 11 is beyond the last frame run, 10"},
        {{"--frames", "10", "--screenshot", "20:x.png"}, "--screenshot frame 20 is beyond"},
        {{"--state-at", "601"}, "beyond the last frame run, 600"},
        {{"--input", (dir / "folder").string()}, "is a folder"},
        {{"--input", "/proc/self/mem"}, "cannot read the input timeline"},
        {{"--input", big.string()}, "the input timeline is 67108865 bytes"},
        {{"--assets-dir", (dir / "folder").string()}, "atlas.json (--no-sprites runs without it)"},
        {{"--input", fifo.string()}, "not a regular file"}, // no writer: it would wait for ever
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("ovra-balloon: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The last frame itself can be asked for.
    EXPECT_EQ(run({"--headless", "--frames", "10", "--state-at", "10"}).status, 0);
}

TEST_F(Cli, WithoutSpritesAsAskedTheGameRunsWithoutAnAtlas) {
    const Outcome r =
        run({"--headless", "--frames", "10", "--assets-dir", (dir / "none").string(), "--no-sprites"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// With no display SDL would fall back on a driver that shows nothing: the window game refuses it,
// and leaves its settings folder free for the next start.
TEST_F(Cli, WithoutADisplayTheWindowGameSaysSoAndExits1) {
    if (fs::exists("/dev/dri")) GTEST_SKIP() << "a console display may be there";
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                             "XDG_CONFIG_HOME=" + (dir / "config").string()};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Outcome r = run({}, "data", noDisplay);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("ovra-balloon: no display: set DISPLAY or WAYLAND_DISPLAY, or use --headless"),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(Cli, BadTimelineIsRefusedBeforeAnythingRuns) {
    struct Case {
        const char* text;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"# seed 3\n10 touch-down 1 2\n\n12 wiggle\n", 4, "unknown event 'wiggle'"},
        {"5 key-down f13\n", 1, "unknown key 'f13'"},
        {"5 suspend\n4 suspend\n", 2, "frames must not go backwards"},
        {"1 touch-up 3\n", 1, "touch-up takes X and Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path input = write("input.txt", c.text);
        const fs::path trace = dir / "trace.jsonl";
        fs::remove(trace);
        const Outcome r = run({"--headless", "--frames", "30", "--input", input.string(), "--trace",
                               trace.string(), "--state-at", "1"});
        EXPECT_EQ(r.status, 2);
        const std::string want = "ovra-balloon: " + input.string() + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(r.err.rfind(want, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "no state was dumped";
        EXPECT_FALSE(fs::exists(trace)) << "no trace was started";
    }
    // Bytes that would cut the message short are shown escaped.
    const fs::path nul = write("nul.txt", std::string("\0 suspend\n", 11));
    const Outcome cut = run({"--headless", "--input", nul.string()});
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.err.find("'\\x00' is not a frame number"), std::string::npos) << cut.err;
    const Outcome missing = run({"--headless", "--input", (dir / "nope.txt").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("nope.txt"), std::string::npos);
}

TEST_F(Cli, AutoplayStartsARunFromTheTitle) {
    const Outcome r = run({"--headless", "--autoplay", "--frames", "120", "--state-at", "120"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The search text has no space after the colon, so it relies on the dump being compact JSON.
    EXPECT_NE(r.out.find("\"room\":\"rm_game\""), std::string::npos)
        << "the autopilot tapped the start button";
}

TEST_F(Cli, OneSeedAndOneInputGiveTheSameBytes) {
    const fs::path input = write("input.txt", "# seed 77\n"
                                              "20 touch-down 240 300\n"
                                              "21 touch-up 240 300\n"
                                              "40 key-down down\n"
                                              "70 key-up down\n"
                                              "90 suspend\n"
                                              "100 touch-down 120.5 500\n"
                                              "101 touch-up 120.5 500\n");
    // The name picks both the trace file and the settings folder, so sessions share only the input
    // and the fixed arguments. The status check is an EXPECT because a fatal ASSERT cannot be used
    // in a lambda that returns a value.
    auto session = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless",
                                      "--frames",
                                      "150",
                                      "--input",
                                      input.string(),
                                      "--trace",
                                      (dir / (name + ".jsonl")).string(),
                                      "--state-at",
                                      "0,1,60,150"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome r = run(args, name); // each run starts from its own empty settings folder
        EXPECT_EQ(r.status, 0) << r.err;
        return std::pair{r.out, slurp(dir / (name + ".jsonl"))};
    };
    const auto [out1, trace1] = session("one", {});
    const auto [out2, trace2] = session("two", {});
    const auto [out3, trace3] = session("three", {"--seed", "77"}); // the timeline's seed, given again

    EXPECT_EQ(out1, out2);
    EXPECT_EQ(trace1, trace2);
    EXPECT_EQ(out1, out3);
    EXPECT_EQ(trace1, trace3);

    // One dump per asked frame that ran, in order, each a whole JSON object on its line.
    const auto dumps = lines(out1);
    // Fatal, because the loop below indexes the four expected frames by the number of dumps.
    ASSERT_EQ(dumps.size(), 4u) << out1;
    const long frames[] = {0, 1, 60, 150};
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        // ordered_json keeps the keys in the order of the text; plain json sorts them, and the
        // check of the first key would then say nothing about the output.
        const auto j = nlohmann::ordered_json::parse(dumps[i]);
        EXPECT_EQ(j["frame"], frames[i]);
        EXPECT_EQ(j.begin().key(), "frame");
        EXPECT_TRUE(j["instances"].is_array());
    }
    // The trace holds the input's suspend at its frame and every line starts with the frame.
    const auto events = lines(trace1);
    ASSERT_FALSE(events.empty());
    bool suspended = false;
    for (const auto& l : events) {
        const auto j = nlohmann::ordered_json::parse(l);
        EXPECT_EQ(j.begin().key(), "frame") << l;
        suspended = suspended || (j["event"] == "suspend" && j["frame"] == 90);
    }
    EXPECT_TRUE(suspended) << trace1;
}

TEST_F(Cli, RecordedSessionReplaysExactly) {
    const fs::path input =
        write("input.txt", "3 touch-down 10 20\n4 touch-move 11.25 22\n5 touch-up 11.25 22\n");
    const fs::path rec = dir / "rec.txt";
    const Outcome first = run({"--headless", "--seed", "5", "--frames", "40", "--input", input.string(),
                               "--record", rec.string(), "--state-at", "40"},
                              "a");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string recorded = slurp(rec);
    // The seed came from the command line, yet it must appear as the header line, since the replay
    // below passes no --seed and can get it only from this file.
    EXPECT_EQ(recorded, "# seed 5\n3 touch-down 10 20\n4 touch-move 11.25 22\n5 touch-up 11.25 22\n");
    const Outcome replay =
        run({"--headless", "--frames", "40", "--input", rec.string(), "--state-at", "40"}, "b");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(first.out, replay.out);
}

// Quick taps in a timeline count as in the window: a press and release in one frame clicks the
// start button and sinks the balloon for that frame; a hold on the bar left of the room sinks it.
TEST_F(Cli, EveryTapCountsAndAHoldOnTheBarSinks) {
    const fs::path input = write("input.txt", "20 touch-down 240 300\n20 touch-up 240 300\n"
                                              "40 touch-down 300 500\n40 touch-up 300 500\n"
                                              "60 touch-down -40 300\n70 touch-up -40 300\n");
    const Outcome r = run(
        {"--headless", "--frames", "80", "--seed", "3", "--input", input.string(), "--state-at", "39,40,66"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<long, double> vspeed;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const auto doc = nlohmann::json::parse(line, nullptr, false);
        if (!doc.is_object() || !doc.contains("frame")) continue;
        EXPECT_EQ(doc["room"], "rm_game") << "the start button took the one-frame tap";
        for (const auto& i : doc["instances"])
            if (i["type"] == "o_balloon") vspeed[doc["frame"].get<long>()] = i["vspeed"].get<double>();
    }
    ASSERT_EQ(vspeed.size(), 3u) << r.out;
    EXPECT_DOUBLE_EQ(vspeed[39], -5) << "rising";
    EXPECT_DOUBLE_EQ(vspeed[40], -4) << "the tap held it for its frame";
    EXPECT_DOUBLE_EQ(vspeed[66], 2) << "held on the bar for seven frames";
}

TEST_F(Cli, ScreenshotsAreRoomSizedPngs) {
    const fs::path png = dir / "shot.png";
    const Outcome r = run({"--headless", "--frames", "10", "--screenshot", "5:" + png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = slurp(png);
    // The signature takes 8 bytes, then come the chunk's length and type at 4 bytes each, so width
    // and height fill bytes 16 to 23.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The casts matter where char is signed: 480 is 0x01E0, and its byte E0 would be extended to a
    // negative number and spoil the higher bits.
    auto be32 = [&](std::size_t at) {
        return (unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16 |
               (unsigned char)bytes[at + 2] << 8 | (unsigned char)bytes[at + 3];
    };
    EXPECT_EQ(be32(16), 480); // IHDR width and height
    EXPECT_EQ(be32(20), 600);

    // The parent folder does not exist, so saving fails during the run. That exits with 1, unlike
    // the 2 for refused arguments.
    const Outcome bad =
        run({"--headless", "--frames", "10", "--screenshot", "5:" + (dir / "no/such/dir.png").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("screenshot of frame 5"), std::string::npos) << bad.err;
}

// One game per settings folder, headless too: a session on a folder another game holds is
// refused with exit 3 (the save inspector only reads and goes ahead), and a read-only folder
// plays on, the title saying that progress cannot be saved.
TEST_F(Cli, ALockedFolderIsRefusedAndAReadOnlyOnePlays) {
    // As root a folder is read-only only on a read-only mount: one of the run's own.
    std::vector<std::string> readOnly;
    const fs::path data = dir / "data";
    if (::geteuid() == 0) {
        if (run({"--version"}, "", {}, {"unshare", "--mount", "--propagation", "private"}).status != 0)
            GTEST_SKIP() << "no mount namespace to make a read-only folder in";
        readOnly = {"unshare",
                    "--mount",
                    "--propagation",
                    "private",
                    "sh",
                    "-c",
                    "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"",
                    data.string()};
    }
    enum class Folder { Free, Locked, ReadOnly };
    struct Case {
        const char* what;
        Folder folder;
        std::vector<std::string> args;
        int status;
        const char* err; // a part of stderr
        const char* out; // a part of stdout
    };
    const Case cases[] = {
        {"a free folder", Folder::Free, {"--headless", "--frames", "30"}, 0, "", ""},
        {"a locked folder", Folder::Locked, {"--headless", "--frames", "30"}, 3, "already running", ""},
        {"the save inspector on a locked folder", Folder::Locked, {"--print-save"}, 0, "", "\"coins\""},
        {"a read-only folder",
         Folder::ReadOnly,
         {"--headless", "--frames", "60", "--state-at", "60"},
         0,
         "playing on without saving",
         "Progress can't be saved: the settings folder is read-only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "ovra_balloon_20.ovra") << "[Temp]\nTemp3=2\n";
        int held = -1;
        if (c.folder == Folder::Locked) {
            held = ::open((data / "ovra-balloon.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
        if (c.folder == Folder::ReadOnly && readOnly.empty()) fs::permissions(data, fs::perms(0555));
        const Outcome r =
            run(c.args, "data", {}, c.folder == Folder::ReadOnly ? readOnly : std::vector<std::string>{});
        if (held >= 0) ::close(held);
        fs::permissions(data, fs::perms(0755));
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out.substr(0, 400);
        EXPECT_EQ(slurp(data / "ovra_balloon_20.ovra"), "[Temp]\nTemp3=2\n") << "nothing written";
    }
}

// Desert Town flown to its end headless: the run goes on its board with its stars and the
// achievements it earned, and --print-save shows them.
TEST_F(Cli, ACompletedDesertTownRunGoesOnItsBoard) {
    ASSERT_EQ(run({"--headless", "--seed", "1", "--frames", "2900", "--autoplay"}).status, 0);
    const Outcome p = run({"--print-save"});
    ASSERT_EQ(p.status, 0) << p.err;
    const auto rec = nlohmann::json::parse(p.out)["records"];
    const auto& board = rec["boards"]["Level1"];
    ASSERT_EQ(board.size(), 1u) << rec.dump(1);
    EXPECT_GT(board[0]["score"].get<int>(), 100);
    EXPECT_EQ(board[0]["number"], 1);
    EXPECT_GE(board[0]["stars"].get<int>(), 1);
    EXPECT_EQ(board[0]["speed"], 100);
    EXPECT_EQ(board[0]["date"], "") << "a headless session has no date";
    EXPECT_TRUE(rec["boards"]["Level2"].empty());
    EXPECT_EQ(rec["runs"], 1);
    EXPECT_TRUE(rec["achievements"].contains("Desert Crossing"));
    EXPECT_TRUE(rec["achievements"].contains("First Flight"));
    EXPECT_FALSE(rec["achievements"].contains("Summit"));
}

// The best run of Desert Town watched headless: it flies again to the same score, and watching
// leaves the player's files as they were. A stored run tampered with is caught and stopped,
// and the files stay as they were then too.
TEST_F(Cli, AWatchedBestRunEndsOnItsScoreAndATamperedOneIsStopped) {
    ASSERT_EQ(run({"--headless", "--seed", "1", "--frames", "2900", "--autoplay"}).status, 0);
    const fs::path data = dir / "data";
    const std::string records = slurp(data / "records.ini"), settings = slurp(data / "ovra_balloon_20.ovra");
    const auto board = nlohmann::json::parse(run({"--print-save"}).out)["records"]["boards"]["Level1"];
    ASSERT_EQ(board.size(), 1u);
    const std::string score = std::to_string(board[0]["score"].get<int>());
    ASSERT_NE(records.find("[Replay1]"), std::string::npos);

    const Outcome watched = run({"--headless", "--frames", "3000", "--watch", "1"});
    EXPECT_EQ(watched.status, 0) << watched.err;
    EXPECT_NE(watched.err.find("the replay matched its stored run, score " + score), std::string::npos)
        << watched.err;
    EXPECT_EQ(slurp(data / "records.ini"), records) << "watching writes no records";
    EXPECT_EQ(slurp(data / "ovra_balloon_20.ovra"), settings) << "watching writes no settings";

    // From the leaderboard by gamepad: A shows the ring, down reaches Watch, A watches, and B
    // leaves the replay for the board it was watched from.
    const fs::path pad = write("pad.txt", "100 touch-down 430 430\n101 touch-up 430 430\n"
                                          "150 pad-down a\n151 pad-up a\n160 pad-down dpad-down\n"
                                          "161 pad-up dpad-down\n170 pad-down a\n171 pad-up a\n"
                                          "400 pad-down b\n401 pad-up b\n");
    const Outcome left =
        run({"--headless", "--frames", "450", "--input", pad.string(), "--state-at", "300,450"});
    EXPECT_EQ(left.status, 0) << left.err;
    EXPECT_NE(left.err.find("the replay was left before its end"), std::string::npos) << left.err;
    std::istringstream dumps(left.out);
    std::string line;
    std::vector<std::string> rooms;
    while (std::getline(dumps, line))
        rooms.push_back(nlohmann::json::parse(line)["room"]);
    EXPECT_EQ(rooms, (std::vector<std::string>{"rm_game", "rm_leaderboard"}));
    EXPECT_EQ(slurp(data / "records.ini"), records);
    EXPECT_EQ(slurp(data / "ovra_balloon_20.ovra"), settings);

    // Each tamper changes one thing the run is checked by, or the start it flies from.
    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    const std::size_t input = records.find("input=\"") + 7;
    const std::size_t firstComma = records.find(',', input);
    std::string otherLayout = records; // the stamp's last part names the state's layout
    char& layoutEnd = otherLayout[otherLayout.find('"', otherLayout.find("stamp=\"") + 7) - 1];
    layoutEnd = layoutEnd == '0' ? '1' : '0';
    const struct {
        const char* what;
        std::string file;
    } tampers[] = {
        {"the stored score",
         replace(records, "r1=\"" + score + " ", "r1=\"" + std::to_string(std::stoi(score) + 1) + " ")},
        {"the input, its first event gone", records.substr(0, input) + records.substr(firstComma + 1)},
        {"the state's layout", otherLayout},
        {"the path, one step", replace(records, "path=\"296L", "path=\"296K")},
    };
    for (const auto& t : tampers) {
        SCOPED_TRACE(t.what);
        ASSERT_FALSE(t.file.empty());
        write("data/records.ini", t.file);
        const Outcome r = run({"--headless", "--frames", "3000", "--watch", "1"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("the replay did not match its stored run and was stopped"), std::string::npos)
            << r.err;
        EXPECT_EQ(slurp(data / "records.ini"), t.file);
        EXPECT_EQ(slurp(data / "ovra_balloon_20.ovra"), settings);
    }
}

// A settings file carrying a megabyte the game does not use (another program's section, lines
// that do not parse): the best run keeps only the game's own keys of it, so the records stay
// small however often a best run is stored, and the run still watches to its score.
TEST_F(Cli, AStoredRunKeepsOnlyTheGamesKeysOfTheSettingsFile) {
    std::string junk = "[Temp]\nTemp3=1\n[Notes]\n";
    for (int i = 0; junk.size() < (1u << 20); ++i)
        junk += "note" + std::to_string(i) + "=kept by another program\n%%% not a line of ours\n";
    fs::create_directories(dir / "data");
    write("data/ovra_balloon_20.ovra", junk);
    ASSERT_EQ(run({"--headless", "--seed", "1", "--frames", "2900", "--autoplay"}).status, 0);
    const fs::path data = dir / "data";
    const std::string records = slurp(data / "records.ini");
    ASSERT_NE(records.find("[Replay1]"), std::string::npos);
    EXPECT_LT(records.size(), 64u << 10) << "the records copied the settings file's foreign lines";
    EXPECT_EQ(records.find("note1"), std::string::npos);
    EXPECT_NE(slurp(data / "ovra_balloon_20.ovra").find("note1="), std::string::npos)
        << "the settings file keeps what it carries";

    const Outcome watched = run({"--headless", "--frames", "3000", "--watch", "1"});
    EXPECT_NE(watched.err.find("the replay matched its stored run"), std::string::npos) << watched.err;
}

// On a phone, where a run's end posts its score and reports to analytics, the replay of that run
// tells the platform nothing, and writes nothing to the settings file.
TEST_F(Cli, AReplayTellsThePlatformNothing) {
    const std::vector<std::string> phone{"--platform", "android", "--network", "on"};
    const auto session = [&](std::vector<std::string> args, const std::string& trace) {
        args.insert(args.end(), phone.begin(), phone.end());
        args.insert(args.end(), {"--headless", "--trace", (dir / trace).string()});
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, int> events;
        std::istringstream lines(slurp(dir / trace));
        for (std::string line; std::getline(lines, line);)
            ++events[nlohmann::json::parse(line)["event"].get<std::string>()];
        return std::make_pair(r, events);
    };
    auto [flown, flownEvents] = session({"--seed", "1", "--frames", "2900", "--autoplay"}, "flown.jsonl");
    auto [watched, watchedEvents] = session({"--frames", "3000", "--watch", "1"}, "watched.jsonl");
    EXPECT_NE(watched.err.find("the replay matched its stored run"), std::string::npos) << watched.err;
    for (const char* told : {"leaderboard-post", "analytics-screen", "analytics-event", "settings-write"}) {
        EXPECT_GT(flownEvents[told], 0) << told << ": the run itself tells it";
        EXPECT_EQ(watchedEvents[told], 0) << told << ": its replay does not";
    }
}
