// Golden replays: the recorded sessions under tests/golden/, replayed by the real binary. A run
// must give back the state dumps and the trace that were recorded for it, line for line, so a
// change that alters every run alike shows up here (the determinism tests cannot see it).
//
// A session is a folder tests/golden/<name>/ (see tests/golden/README.md):
//   args        the session's own arguments: seed, frames, platform, --state-at, --autoplay ...
//   input.txt   optional input timeline, passed as --input
//   data/       optional settings folder the session starts from (copied to a fresh --data-dir)
//   expected/   trace.jsonl, the --trace output as written, and state-<frame>.json per dump:
//               the --state-at line laid out one value of the top level, and one entry of each
//               of its lists and objects, per line, so that a diff and a mismatch name one thing.
//
// With OVRA_GOLDEN_UPDATE=1 the test writes the expected files instead of comparing them, after
// running the session twice and finding both runs alike; scripts/golden.sh does that.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The files of one run of a session, by name: "trace.jsonl" and "state-<frame>.json".
using Files = std::map<std::string, std::string>;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spill(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) ADD_FAILURE() << "cannot write " << p;
}

bool updating() {
    const char* u = std::getenv("OVRA_GOLDEN_UPDATE");
    return u && *u && std::string(u) != "0";
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep))
        out.push_back(item);
    return out;
}

// The session names built in by tests/CMakeLists.txt: the folders of tests/golden with an args file.
std::vector<std::string> builtInSessions() {
    std::vector<std::string> out;
    for (const std::string& name : split(OVRA_GOLDEN_SESSIONS, ','))
        if (!name.empty()) out.push_back(name);
    return out;
}

std::vector<std::string> sessionFolders() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(OVRA_GOLDEN_DIR, ec))
        if (e.is_directory() && fs::exists(e.path() / "args")) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The args file: words separated by blanks or line breaks; '#' starts a comment to the line's end.
std::vector<std::string> readArgs(const fs::path& file) {
    std::vector<std::string> out;
    std::istringstream in(slurp(file));
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        for (std::string w; words >> w;)
            out.push_back(w);
    }
    return out;
}

// The test gives these itself: the settings folder, the built data, the trace file, the input.
const char* const kReservedOptions[] = {"--headless", "--data-dir", "--assets-dir", "--trace",
                                        "--input",    "--record",   "--screenshot", "--print-save"};

std::string compact(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A state dump laid out for reading and diffing: each value of the top level on its line, and
// each member or element of a top-level object or list on its own line below it.
std::string layOut(const Json& dump) {
    std::string s = "{\n";
    std::size_t i = 0;
    for (auto it = dump.begin(); it != dump.end(); ++it, ++i) {
        s += " " + compact(Json(it.key())) + ": ";
        const Json& v = it.value();
        if ((v.is_object() || v.is_array()) && !v.empty()) {
            s += v.is_object() ? "{\n" : "[\n";
            std::size_t k = 0;
            for (auto e = v.begin(); e != v.end(); ++e, ++k) {
                s += "  ";
                if (v.is_object()) s += compact(Json(e.key())) + ": ";
                s += compact(e.value());
                s += k + 1 < v.size() ? ",\n" : "\n";
            }
            s += v.is_object() ? " }" : " ]";
        } else {
            s += compact(v);
        }
        s += i + 1 < dump.size() ? ",\n" : "\n";
    }
    return s + "}\n";
}

std::string stateFileName(long frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "state-%04ld.json", frame);
    return buf;
}

struct Replay {
    int status = -1;
    std::string err;
    Files files;
    std::string problem; // why the output could not be read, if it could not
};

// Runs the session in `work` (a fresh folder): its settings folder copied, its arguments after
// the ones the test gives.
Replay runSession(const fs::path& session, const std::vector<std::string>& args, const fs::path& work) {
    Replay r;
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path data = work / "data";
    if (fs::is_directory(session / "data"))
        fs::copy(session / "data", data, fs::copy_options::recursive);
    else
        fs::create_directories(data);

    const fs::path trace = work / "trace.jsonl", out = work / "stdout", err = work / "stderr";
    std::vector<std::string> all{OVRA_BINARY,    "--headless",       "--data-dir", data.string(),
                                 "--assets-dir", OVRA_TEST_DATA_DIR, "--trace",    trace.string()};
    if (fs::exists(session / "input.txt"))
        all.insert(all.end(), {"--input", (session / "input.txt").string()});
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        r.problem = std::string("cannot start ") + argv[0];
        return r;
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.err = slurp(err);

    r.files["trace.jsonl"] = slurp(trace);
    std::istringstream dumps(slurp(out));
    int lineNo = 0;
    for (std::string line; std::getline(dumps, line);) {
        ++lineNo;
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer()) {
            r.problem =
                "line " + std::to_string(lineNo) + " of the output is no state dump: " + line.substr(0, 200);
            return r;
        }
        r.files[stateFileName(j["frame"].get<long>())] = layOut(j);
    }
    return r;
}

// A long line shown by its start (where a dump entry names its type and id) and the stretch
// around column `col`.
std::string excerpt(const std::string& line, std::size_t col) {
    constexpr std::size_t kHead = 60, kBefore = 60, kWindow = 200;
    if (line.size() <= kHead + kWindow) return line;
    std::size_t from = col > kBefore ? col - kBefore : 0;
    std::string s;
    if (from <= kHead)
        from = 0;
    else
        s = line.substr(0, kHead) + " … ";
    s += line.substr(from, kWindow);
    if (from + kWindow < line.size()) s += " …";
    return s;
}

// The first line in which the texts differ, as "file:line[:column]" with both lines; empty when
// they are alike.
std::string firstDifference(const std::string& file, const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    const std::vector<std::string> want = split(expected, '\n'), got = split(actual, '\n');
    std::size_t n = 0;
    while (n < want.size() && n < got.size() && want[n] == got[n])
        ++n;
    const std::string where = file + ":" + std::to_string(n + 1);
    if (n >= want.size() || n >= got.size()) {
        if (want.size() == got.size()) return where + ": the files differ only in their last line break";
        const bool shorter = got.size() < want.size();
        const std::string& more = shorter ? want[n] : got[n];
        return where + ": the run's file " + (shorter ? "ends here" : "goes on here") + " (expected " +
               std::to_string(want.size()) + " lines, got " + std::to_string(got.size()) + ")\n  " +
               (shorter ? "expected: " : "actual:   ") + excerpt(more, 0);
    }
    std::size_t col = 0;
    while (col < want[n].size() && col < got[n].size() && want[n][col] == got[n][col])
        ++col;
    return where + ":" + std::to_string(col + 1) + "\n  expected: " + excerpt(want[n], col) +
           "\n  actual:   " + excerpt(got[n], col);
}

void writeFiles(const fs::path& dir, const Files& files) {
    fs::create_directories(dir);
    for (const auto& [name, text] : files)
        spill(dir / name, text);
}

Files readExpected(const fs::path& dir) {
    Files out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) out[e.path().filename().string()] = slurp(e.path());
    return out;
}

std::string describe(const Replay& r) {
    return "exit status " + std::to_string(r.status) + (r.problem.empty() ? "" : "; " + r.problem) +
           (r.err.empty() ? "" : "\nstderr:\n" + r.err);
}

class GoldenReplay : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("ovra_golden_" + std::to_string(::getpid()) + "_" + GetParam());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    fs::path work;
};

} // namespace

TEST(GoldenSessions, EverySessionFolderIsBuiltIn) {
    EXPECT_EQ(builtInSessions(), sessionFolders())
        << "the sessions built into this test differ from the folders of " << OVRA_GOLDEN_DIR
        << "; build again (cmake --build --preset dev), which lists them anew";
    for (const std::string& name : sessionFolders())
        EXPECT_TRUE(
            std::all_of(name.begin(), name.end(),
                        [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }))
            << "session names are lower-case letters, digits and '_' (they name the test): " << name;
}

TEST_P(GoldenReplay, GivesTheRecordedStatesAndTrace) {
    const fs::path session = fs::path(OVRA_GOLDEN_DIR) / GetParam();
    const std::vector<std::string> args = readArgs(session / "args");
    for (const std::string& a : args)
        for (const char* reserved : kReservedOptions)
            ASSERT_NE(a, reserved) << session / "args"
                                   << ": the test gives " << reserved << " itself";

    const Replay run = runSession(session, args, work / "run");
    ASSERT_EQ(run.status, 0) << describe(run);
    ASSERT_TRUE(run.problem.empty()) << describe(run);
    const fs::path expectedDir = session / "expected";

    if (updating()) {
        // Only a session that plays the same twice is worth recording.
        const Replay again = runSession(session, args, work / "again");
        ASSERT_EQ(again.status, 0) << describe(again);
        ASSERT_TRUE(again.problem.empty()) << describe(again);
        ASSERT_EQ(run.files.size(), again.files.size()) << "two runs dumped different frames";
        for (const auto& [name, text] : run.files)
            ASSERT_EQ(firstDifference(name, text, again.files.at(name)), "")
                << "two runs of the session differ";
        fs::remove_all(expectedDir);
        writeFiles(expectedDir, run.files);
        std::printf("[ golden   ] wrote %s (%zu files)\n", expectedDir.c_str(), run.files.size());
        return;
    }

    const Files expected = readExpected(expectedDir);
    ASSERT_FALSE(expected.empty()) << expectedDir << " holds nothing: scripts/golden.sh records it";
    bool differs = false;
    for (const auto& [name, text] : expected) {
        auto it = run.files.find(name);
        if (it == run.files.end()) {
            ADD_FAILURE() << (expectedDir / name).string() << ": the run wrote no such file";
            differs = true;
            continue;
        }
        if (const std::string d = firstDifference((expectedDir / name).string(), text, it->second);
            !d.empty()) {
            ADD_FAILURE() << d;
            differs = true;
        }
    }
    for (const auto& [name, text] : run.files) {
        if (expected.count(name)) continue;
        ADD_FAILURE() << (expectedDir / name).string() << ": the run wrote this file, which is not expected";
        differs = true;
    }
    if (differs) {
        // The whole of the run's output, to compare at leisure.
        const fs::path keep = fs::temp_directory_path() / "ovra-golden-actual" / GetParam();
        std::error_code ec;
        fs::remove_all(keep, ec);
        writeFiles(keep, run.files);
        ADD_FAILURE() << "the run's files are in " << keep.string()
                      << "\nIf the change of behaviour is intended, scripts/golden.sh " << GetParam()
                      << " records them, and the commit says why.";
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenReplay, ::testing::ValuesIn(builtInSessions()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenReplay);
