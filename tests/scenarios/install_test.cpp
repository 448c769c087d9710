// Installing like a desktop game: `cmake --install` into a prefix gives the binary, its data, the
// menu entry, the store metadata, the icons and the man page; the installed binary runs from
// there, also after the prefix is moved, and never falls back on the build tree's data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Wraps a path in single quotes so the shell takes it as one word, spaces and dollar signs
// included. A single quote inside closes the string, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string quoted(const fs::path& p) {
    std::string q = "'";
    for (char c : p.string())
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the command through the shell and gives its exit code, or -1 when the shell did not exit
// normally. A command the shell cannot find gives 127, so a check against 0 fails for a missing
// tool too.
int sh(const std::string& command) {
    const int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A file that cannot be opened gives an empty string, not an error, so a failure message can print
// a log that was never written.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The install runs once for the suite and its tests share the result under root. Tests add their
// own files beside the prefix and must leave the prefix itself unchanged for the others.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("ovra_install_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // Only the outcome is kept here; SetUp asserts it, so after a failed install every test
        // stops before its body and shows the log.
        installed = sh(std::string(OVRA_CMAKE) + " --install " + quoted(OVRA_BUILD_DIR) + " --prefix " +
                       quoted(root / "prefix") + " > " + quoted(root / "install.log") + " 2>&1") == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    void SetUp() override { ASSERT_TRUE(installed) << slurp(root / "install.log"); }

    static inline fs::path root;
    static inline bool installed = false;
};

} // namespace

TEST_F(Install, PutsEveryFileWhereTheDesktopLooks) {
    const fs::path p = root / "prefix";
    for (const char* file :
         {"bin/ovra-balloon", "share/ovra-balloon/atlas.json", "share/ovra-balloon/audio/index.json",
          "share/applications/io.ovra.balloon.desktop", "share/metainfo/io.ovra.balloon.metainfo.xml",
          "share/icons/hicolor/scalable/apps/io.ovra.balloon.svg",
          "share/icons/hicolor/16x16/apps/io.ovra.balloon.png",
          "share/icons/hicolor/512x512/apps/io.ovra.balloon.png", "share/man/man6/ovra-balloon.6"})
        EXPECT_TRUE(fs::exists(p / file)) << file;
}

TEST_F(Install, MenuEntryAndStoreMetadataValidate) {
    const fs::path p = root / "prefix/share";
    EXPECT_EQ(sh("desktop-file-validate " + quoted(p / "applications/io.ovra.balloon.desktop")), 0);
    // Docks match the window (its X11 class and Wayland app id are the entry's id) to the entry.
    EXPECT_NE(slurp(p / "applications/io.ovra.balloon.desktop").find("\nStartupWMClass=io.ovra.balloon\n"),
              std::string::npos);
    EXPECT_EQ(sh("appstreamcli validate --no-net " + quoted(p / "metainfo/io.ovra.balloon.metainfo.xml") +
                 " > /dev/null"),
              0);
}

TEST_F(Install, ManPageListsEveryOptionOfTheHelp) {
    // The help comes from the built binary, the man page from the installed prefix.
    ASSERT_EQ(sh(quoted(OVRA_BINARY) + " --help > " + quoted(root / "help.txt")), 0);
    const std::string help = slurp(root / "help.txt");
    const std::string man = slurp(root / "prefix/share/man/man6/ovra-balloon.6");
    std::set<std::string> options;
    // A match ends at the first character that is neither a lowercase letter nor a dash, so
    // "--data-dir DIR" gives "--data-dir". The set drops repeats.
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    // Without this, help text that yields no options would let the loop below pass with nothing
    // checked.
    ASSERT_GT(options.size(), 10u);
    for (const std::string& o : options) {
        // Only the two leading dashes are escaped: --data-dir is looked for as \-\-data-dir, with
        // its inner hyphen plain.
        const std::string roff = "\\-\\-" + o.substr(2); // roff writes the option's dashes as \-
        EXPECT_NE(man.find(roff), std::string::npos) << o << " is missing from the man page";
    }
}

TEST_F(Install, InstalledBinaryRunsFromAMovedPrefixWithItsOwnData) {
    const fs::path moved = root / "elsewhere";
    fs::remove_all(moved);
    // A copy, not a rename, because other tests still read the prefix.
    fs::copy(root / "prefix", moved, fs::copy_options::recursive);
    const fs::path shot = root / "shot.png";
    // Unsetting OVRA_ASSETS keeps a value from the caller's environment away from the game, and
    // with leak detection off a leak report cannot change the exit code.
    const std::string env = "env -u OVRA_ASSETS ASAN_OPTIONS=detect_leaks=0 ";
    ASSERT_EQ(sh(env + quoted(moved / "bin/ovra-balloon") + " --headless --frames 40 --data-dir " +
                 quoted(root / "data") + " --screenshot 30:" + quoted(shot) + " > " +
                 quoted(root / "run.log") + " 2>&1"),
              0)
        << slurp(root / "run.log");
    EXPECT_GT(fs::file_size(shot), 1000u);

    // Without its data the installed binary says where it looked; it never reads the build tree.
    fs::remove_all(moved / "share/ovra-balloon");
    // The exit code is ignored on purpose; the checks below read only the log.
    sh(env + quoted(moved / "bin/ovra-balloon") + " --headless --frames 5 --data-dir " +
       quoted(root / "data") + " > " + quoted(root / "nodata.log") + " 2>&1");
    const std::string log = slurp(root / "nodata.log");
    EXPECT_NE(log.find((moved / "share/ovra-balloon").string()), std::string::npos) << log;
    EXPECT_EQ(log.find(OVRA_BUILD_DIR), std::string::npos) << log;
}

// The Debian package (CPack, as scripts/package.sh makes it) has the shape lintian checks: the
// binary in /usr/games, stripped, a compressed man page, a changelog and a copyright file; the
// game runs from the unpacked tree; and lintian, where it is installed, reports no error.
TEST_F(Install, DebianPackageHasTheShapeOfAGameAndLintianFindsNoError) {
    const fs::path out = root / "deb";
    // Takes the cpack that sits beside the configured cmake.
    const std::string cpack = quoted(fs::path(OVRA_CMAKE).parent_path() / "cpack");
    ASSERT_EQ(sh(cpack + " -G DEB --config " + quoted(fs::path(OVRA_BUILD_DIR) / "CPackConfig.cmake") +
                 " -B " + quoted(out) + " > " + quoted(root / "cpack.log") + " 2>&1"),
              0)
        << slurp(root / "cpack.log");
    fs::path deb;
    // Other things cpack leaves in the folder are passed over by their extension.
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << slurp(root / "cpack.log");

    ASSERT_EQ(sh("dpkg-deb -c " + quoted(deb) + " > " + quoted(root / "contents.txt")), 0);
    const std::string contents = slurp(root / "contents.txt");
    for (const char* file :
         {"./usr/games/ovra-balloon", "./usr/share/man/man6/ovra-balloon.6.gz",
          "./usr/share/doc/ovra-balloon/copyright", "./usr/share/doc/ovra-balloon/changelog.gz",
          "./usr/share/applications/io.ovra.balloon.desktop", "./usr/share/ovra-balloon/atlas.json"})
        EXPECT_NE(contents.find(std::string(file) + "\n"), std::string::npos)
            << file << " is not in the package";
    // The plain install puts the binary in bin, so this catches a package that keeps that layout.
    EXPECT_EQ(contents.find("./usr/bin/"), std::string::npos) << contents;
    ASSERT_EQ(sh("dpkg-deb -f " + quoted(deb) + " Description > " + quoted(root / "description.txt")), 0);
    const std::string description = slurp(root / "description.txt");
    // Three lines or more: the synopsis and at least two of extended text.
    EXPECT_GT(std::count(description.begin(), description.end(), '\n'), 2) << "no extended description";

    const fs::path unpacked = root / "unpacked";
    ASSERT_EQ(sh("dpkg-deb -x " + quoted(deb) + " " + quoted(unpacked)), 0);
    // The pipeline's status is grep's, so nonzero means no .symtab section was listed.
    EXPECT_NE(sh("readelf -S " + quoted(unpacked / "usr/games/ovra-balloon") + " | grep -q '[.]symtab'"), 0)
        << "the binary keeps its symbols";
    ASSERT_EQ(sh("env -u OVRA_ASSETS ASAN_OPTIONS=detect_leaks=0 " +
                 quoted(unpacked / "usr/games/ovra-balloon") + " --headless --frames 5 --data-dir " +
                 quoted(root / "deb-data") + " > " + quoted(root / "deb-run.log") + " 2>&1"),
              0)
        << slurp(root / "deb-run.log");

    // Skipping leaves the test here, so checks that do not need lintian belong above this line.
    if (sh("command -v lintian > /dev/null") != 0) GTEST_SKIP() << "lintian is not installed";
    EXPECT_EQ(sh("lintian --fail-on error " + quoted(deb) + " > " + quoted(root / "lintian.log") + " 2>&1"),
              0)
        << slurp(root / "lintian.log");
}
