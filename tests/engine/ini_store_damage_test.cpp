// The INI store and damaged files, temporary files left by a killed write, and settings files
// reached through symbolic links.
#include "engine/ini_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::IniStore;

// Binary mode keeps CR and LF as they stand on disk, which the byte comparisons rely on. A file
// that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The length comes from the view, not from a terminator, and the old content is dropped. The
// stream closes on return, so a store opened next reads the whole text.
void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Directory order is unspecified, so the names are sorted and can be compared with a sorted list.
// Folders and links are listed too, but not what is inside a folder.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A process id that no process has any more: a child that has ended and been waited for.
pid_t deadPid() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the test process, so the child
    // cannot print or flush them a second time.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Until it is waited for, an ended child remains as a zombie and its id still counts as in
    // use. Once reaped, the id is free, though the system may hand it out again later.
    return child;
}

class IniStoreDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test runs side by side out of each other's
        // folder.
        std::string name = "ovra_ini_damage_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain slashes, which would turn the name into a nested
        // path.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / name;
        // A killed run with the same process id may have left its folder behind, and leftovers
        // would upset the directory listings.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.ini";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One access that writes a key, as the game's saves do.
    bool save(const fs::path& file, std::string_view key, std::string_view value) {
        // A fresh store for each call makes the save start from what is on disk, not from what an
        // earlier store remembers. Level9 occurs in none of the damaged texts, so a save adds to
        // them and changes none of their keys.
        IniStore ini = IniStore::open(file);
        ini.writeString("Level9", key, value);
        return ini.close();
    }

    fs::path dir_, file_;
};

// One damaged file and what must still be there after two saves.
struct Damage {
    const char* what;
    std::string text;
    std::vector<std::tuple<const char*, const char*, const char*>> keys; // section, key, value
    std::vector<std::string> carried;                                    // lines kept byte for byte
    // Whether the file as found must be set aside. It is false where the rewrite loses nothing: a
    // file in the store's own form whose one bad line is carried along.
    bool backup;
};

// The keys are those expected after repair: "[C]]" reads as section C, and of two values for
// init1, "@b!" then "@c!", the later wins. Lines under a header that does not parse belong to no
// section, so init="under it" is carried as raw text and Level1/init stays "#s$". When adding
// rows, mind that a \x escape swallows every hex digit after it: "\x01g" ends at the g, while
// "\x01b" would be a single character.
const Damage kDamaged[] = {
    {"a byte-order mark",
     "\xEF\xBB\xBF[Temp]\ninit1=\"@c!\"\n[Level1]\ninit=\"#s$\"\n",
     {{"Temp", "init1", "@c!"}, {"Level1", "init", "#s$"}},
     {},
     true},
    {"text after a header",
     "[Temp]\ninit1=\"@c!\"\n[Level2]x\ninit=\"#s$\"\ninit2=\"*c&\"\n",
     {{"Temp", "init1", "@c!"}, {"Level2", "init", "#s$"}, {"Level2", "init2", "*c&"}},
     {},
     true},
    {"a doubled bracket",
     "[C]]\nb1=\"s\"\n[C1]\nsc=\"2\"\n",
     {{"C", "b1", "s"}, {"C1", "sc", "2"}},
     {},
     true},
    {"lines that do not parse, by hand",
     "[Temp]\ninit1 = @c!\n\x01garbage\xff\ninit2=\"open\n[Level1]\ninit=\"#s$\"\n[bad\ninit=\"under it\"\n",
     {{"Temp", "init1", "@c!"}, {"Level1", "init", "#s$"}},
     {"\x01garbage\xff", "init2=\"open", "[bad", "init=\"under it\""},
     true},
    {"a line that does not parse, in the store's own form",
     "[Temp]\ninit1=\"@c!\"\n\x01garbage\xff\nTemp3=\"2\"\n",
     {{"Temp", "init1", "@c!"}, {"Temp", "Temp3", "2"}},
     {"\x01garbage\xff"},
     false},
    {"CRLF line ends",
     "[Temp]\r\ninit1=\"@c!\"\r\n[Level1]\r\ninit=\"#s$\"\r\n",
     {{"Temp", "init1", "@c!"}, {"Level1", "init", "#s$"}},
     {},
     true},
    {"CR line ends, as an old Mac writes them",
     "[Temp]\r; notes\rinit1=\"@c!\"\rTemp3=2\r[Level1]\rinit=\"#s$\"\r\x01junk\r",
     {{"Temp", "init1", "@c!"}, {"Temp", "Temp3", "2"}, {"Level1", "init", "#s$"}},
     {"; notes", "\x01junk"},
     true},
    {"line ends of all three kinds",
     "[Temp]\ninit1=\"@c!\"\r\n[Level1]\rinit=\"#s$\"\n\n\r\rinit2=\"*c&\"",
     {{"Temp", "init1", "@c!"}, {"Level1", "init", "#s$"}, {"Level1", "init2", "*c&"}},
     {},
     true},
    {"a key given twice, two values",
     "[Temp]\ninit1=\"@b!\"\nTemp3=\"2\"\ninit1=\"@c!\"\n",
     {{"Temp", "init1", "@c!"}, {"Temp", "Temp3", "2"}},
     {},
     true},
};

TEST_F(IniStoreDisk, DamagedFilesLoseNothingAndAreBackedUpOnce) {
    for (const Damage& d : kDamaged) {
        SCOPED_TRACE(d.what);
        // An empty folder for each row, so that the previous row's backup neither occupies the
        // name nor shows up in the listing.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeBytes(file_, d.text);
        const fs::path backup = dir_ / "settings.ini.damaged";

        IniStore first = IniStore::open(file_);
        // Damage is reported even for the row that expects no backup; the two are separate
        // questions.
        EXPECT_TRUE(first.damaged());
        // Without a changed value close() would have nothing to write, and neither the repair nor
        // the backup would take place.
        first.writeString("Level9", "init", "new");
        ASSERT_TRUE(first.close());
        EXPECT_EQ(first.backupWritten(), d.backup ? backup : fs::path());
        if (d.backup) {
            EXPECT_EQ(readBytes(backup), d.text);
        }
        EXPECT_EQ(fs::exists(backup), d.backup);

        // A second save finds the store's own form: the backup stays the file as first found.
        ASSERT_TRUE(save(file_, "init2", "newer"));
        // By now the file holds the repaired text, so a backup made again would differ from the
        // original bytes.
        if (d.backup) {
            EXPECT_EQ(readBytes(backup), d.text);
        }

        const std::string now = readBytes(file_);
        const IniStore back = IniStore::open(file_);
        for (const auto& [section, key, value] : d.keys)
            EXPECT_EQ(back.find(section, key), value) << section << "/" << key;
        EXPECT_EQ(back.find("Level9", "init2"), "newer");
        // The newlines on both sides demand a whole line, not a part of one. They also show that
        // line ends were converted: "; notes" followed by CR must now be found between two LFs.
        for (const std::string& line : d.carried)
            EXPECT_NE(now.find("\n" + line + "\n"), std::string::npos) << line;
        EXPECT_EQ(IniStore::parse(now).toText(), now) << "rewrites after the first give the same bytes";
        // Comparing the full listing also catches a leftover temporary file or a second, numbered
        // backup.
        const std::vector<std::string> want =
            d.backup ? std::vector<std::string>{"settings.ini", "settings.ini.damaged"}
                     : std::vector<std::string>{"settings.ini"};
        EXPECT_EQ(namesIn(dir_), want);
    }
}

TEST_F(IniStoreDisk, CleanFileIsNotDamagedAndCommentsAreKept) {
    writeBytes(file_, "; my notes\n[Temp]\n  init1 = \"@c!\"  # about coins\n");
    IniStore ini = IniStore::open(file_);
    EXPECT_FALSE(ini.damaged());
    ini.writeString("Temp", "Temp3", "2");
    ASSERT_TRUE(ini.close());
    // Indentation, spaces around "=" and missing quotes are normalized without counting as damage.
    // The blank line before the header is the store's own form, and the two spaces before "# about
    // coins" are kept with the comment.
    EXPECT_EQ(readBytes(file_), "; my notes\n\n[Temp]\ninit1=\"@c!\"  # about coins\nTemp3=\"2\"\n");
    EXPECT_FALSE(fs::exists(dir_ / "settings.ini.damaged"));
}

// A comment after a value or a header stays with it through every rewrite, whatever the key is
// given; hand-written values that start with a marker stay values.
TEST_F(IniStoreDisk, InlineCommentsAreWrittenBackAfterTheirValue) {
    struct Case {
        const char* read;
        const char* key; // given the value "2"
        const char* written;
    };
    // A marker starts a comment only after white space, so "1;not a comment" is one value and
    // vanishes when x becomes 2. In y the value itself starts with "#", which is written as \x23
    // followed by the untouched 12$. In the last row both [S] sections merge under the first
    // header, z moves up, and "; again" is lost.
    const Case cases[] = {
        {"[S]\nx=1 ; tail\n", "x", "[S]\nx=\"2\" ; tail\n"},
        {"[S]\nx=\"1\"\t# tail\n", "x", "[S]\nx=\"2\"\t# tail\n"},
        {"[S]\nx=1;not a comment\n", "x", "[S]\nx=\"2\"\n"},
        {"[S]\nx= ; empty, then a comment\ny=#12$ ; best\n", "x",
         "[S]\nx=\"2\" ; empty, then a comment\ny=\"\\x2312$\" ; best\n"},
        {"[S] ; the header's own\nx=1\n", "x", "[S] ; the header's own\nx=\"2\"\n"},
        {"[S]\nx=1 ; tail\n[S] ; again\nz=1\n", "x", "[S]\nx=\"2\" ; tail\nz=\"1\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        writeBytes(file_, c.read);
        IniStore ini = IniStore::open(file_);
        ini.writeString("S", c.key, "2");
        ASSERT_TRUE(ini.close());
        EXPECT_EQ(readBytes(file_), c.written);
        EXPECT_EQ(IniStore::parse(c.written).toText(), c.written)
            << "the store's own form reads back as it is";
        EXPECT_EQ(IniStore::open(file_).readString("S", c.key, ""), "2");
    }
    // A repeated header's comment has no place to go: the file as read is kept.
    EXPECT_TRUE(fs::exists(dir_ / "settings.ini.damaged"));
    // The folder is not cleared between rows, so the text shows which row caused the backup. The
    // index must follow if rows are added or moved.
    EXPECT_EQ(readBytes(dir_ / "settings.ini.damaged"), cases[5].read);
}

TEST_F(IniStoreDisk, TheSameValueAgainIsNoWrite) {
    writeBytes(file_, "[S]\nx=1 ; hand-written\n");
    IniStore ini = IniStore::open(file_);
    std::vector<std::string> seen;
    // The observer notes the key of each write reported to it, to be compared at the end with the
    // writes that changed something.
    ini.setWriteObserver(
        [&](std::string_view, std::string_view key, std::string_view) { seen.emplace_back(key); });
    // The stored 1 is unquoted, yet equals both the string "1" and the number 1, because values
    // are compared and not their spelling in the file.
    ini.writeString("S", "x", "1");
    ini.writeReal("S", "x", 1);
    EXPECT_FALSE(ini.dirty());
    // With this fault set, an attempt to write would make close() return false, so true proves
    // that none was made.
    ini.failAtStep(IniStore::WriteStep::OpenTemp); // a write would fail
    EXPECT_TRUE(ini.close());
    // A rewrite would have put quotes around the 1.
    EXPECT_EQ(readBytes(file_), "[S]\nx=1 ; hand-written\n");
    // Clears the fault, so that the write of y can succeed.
    ini.failAtStep(std::nullopt);
    ini.writeString("S", "y", "2");
    ini.writeString("S", "y", "2");
    ASSERT_TRUE(ini.close());
    ini.writeString("S", "y", "2");
    EXPECT_TRUE(ini.close());
    // One entry for three writes of y: the repeat before close() and the one after it go
    // unreported, as do both writes of x.
    EXPECT_EQ(seen, std::vector<std::string>{"y"});
}

// The header with the control character does not parse, so it and its init="b" are carried as raw
// lines. A key added to Level1 has to go above them: written below, it would count as part of the
// unreadable section at the next read and be lost.
TEST_F(IniStoreDisk, KeysAddedBeforeAnUnplacedHeaderStayReadable) {
    writeBytes(file_, "[Level1]\ninit=\"a\"\n[Lev\x01l2]\ninit=\"b\"\n[Level3]\ninit=\"c\"\n");
    ASSERT_TRUE(save(file_, "x", "y")); // a new section: appended
    IniStore ini = IniStore::open(file_);
    ini.writeString("Level1", "init2", "added");
    ASSERT_TRUE(ini.close());
    const IniStore back = IniStore::open(file_);
    EXPECT_EQ(back.find("Level1", "init2"), "added");
    // "b" here would mean that the line under the unreadable header had slipped into Level1.
    EXPECT_EQ(back.find("Level1", "init"), "a");
    EXPECT_EQ(back.find("Level3", "init"), "c");
    EXPECT_EQ(back.find("Level9", "x"), "y");
    EXPECT_NE(readBytes(file_).find("[Lev\x01l2]\ninit=\"b\"\n"), std::string::npos);
}

// A backup that cannot be made under its name takes the next one; one that cannot be made at all
// never stops the save.
TEST_F(IniStoreDisk, ABackupInTheWayNeverStopsTheSave) {
    const std::string damaged = "\xEF\xBB\xBF[Temp]\ninit1=\"@c!\"\n";
    struct Case {
        const char* what;
        std::vector<std::string> folders; // made before the save, in the backups' places
        bool failAll;
        const char* keptAs; // empty: no backup
    };
    const Case cases[] = {
        {"nothing in the way", {}, false, "settings.ini.damaged"},
        {"a folder named as the backup", {"settings.ini.damaged"}, false, "settings.ini.damaged.1"},
        {"folders named as the first two",
         {"settings.ini.damaged", "settings.ini.damaged.1"},
         false,
         "settings.ini.damaged.2"},
        {"no backup can be made", {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Something inside makes the folder impossible to clear with a plain remove, and its
        // survival is checked at the end.
        for (const std::string& f : c.folders)
            fs::create_directories(dir_ / f / "something");
        writeBytes(file_, damaged);
        IniStore ini = IniStore::open(file_);
        ini.writeString("Temp", "init1", "@d!");
        // Fails the backup step alone; close() must still succeed and store the new value.
        if (c.failAll) ini.failAtStep(IniStore::WriteStep::Backup);
        ASSERT_TRUE(ini.close()) << ini.writeError();
        EXPECT_EQ(IniStore::open(file_).readString("Temp", "init1", ""), "@d!") << "saved";
        if (*c.keptAs) {
            EXPECT_EQ(ini.backupWritten(), dir_ / c.keptAs);
            EXPECT_EQ(readBytes(dir_ / c.keptAs), damaged);
            // Names that were taken are no error as long as a later one worked.
            EXPECT_EQ(ini.backupError(), "");
        } else {
            EXPECT_EQ(ini.backupWritten(), fs::path());
            EXPECT_NE(ini.backupError().find("settings.ini.damaged"), std::string::npos)
                << "names the file that failed: " << ini.backupError();
        }
        for (const std::string& f : c.folders)
            EXPECT_TRUE(fs::exists(dir_ / f / "something")) << "a folder in the way is left alone";
    }
}

// A file left under the temporary file's own name is removed, not written through.
TEST_F(IniStoreDisk, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    const fs::path elsewhere = dir_ / "elsewhere";
    writeBytes(elsewhere, "not yours");
    // The temporary name ends in the writer's process id. The store runs in this same process, so
    // the test can occupy that name beforehand.
    fs::create_symlink(elsewhere, dir_ / ("settings.ini.tmp" + std::to_string(::getpid())));
    ASSERT_TRUE(save(file_, "k", "v"));
    EXPECT_EQ(readBytes(elsewhere), "not yours");
    EXPECT_EQ(IniStore::open(file_).readString("Level9", "k", ""), "v");
    // The link itself is gone as well, and no temporary file remains.
    EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"elsewhere", "settings.ini"}));
}

TEST_F(IniStoreDisk, StaleTempFilesOfOursGoAndNoOtherFile) {
    const std::string dead = std::to_string(deadPid());
    // The parent process is still running, so a temporary file with its id could belong to a write
    // in progress and must stay.
    const std::string live = std::to_string(::getppid());
    // A file with this process's own id is stale too, since no write of ours is under way when the
    // save begins.
    const std::vector<std::string> stale = {"settings.ini.tmp" + dead, "settings.ini.damaged.tmp" + dead,
                                            "settings.ini.tmp" + std::to_string(::getpid())};
    // Each name misses the pattern in one way: no id, a living process, a letter after the digits,
    // another base name, another suffix, a minus sign, or too many digits. With a dead id of 12345
    // the last gives 123450000000, more than a 32-bit process id can hold.
    const std::vector<std::string> foreign = {"settings.ini.tmp",
                                              "settings.ini.tmp" + live,
                                              "settings.ini.tmp12x",
                                              "other.ini.tmp" + dead,
                                              "settings.ini.bak",
                                              "settings.ini.tmp-" + dead,
                                              "settings.ini.tmp" + dead + "0000000"};
    for (const auto& n : stale)
        writeBytes(dir_ / n, std::string(1000, 'x'));
    for (const auto& n : foreign)
        writeBytes(dir_ / n, "not ours");
    fs::create_directory(dir_ / ("settings.ini.tmp" + dead + "9")); // a folder is never removed
    ASSERT_TRUE(save(file_, "k", "v"));

    // Everything but the stale files must remain, sorted as namesIn() sorts.
    std::vector<std::string> want = foreign;
    want.push_back("settings.ini");
    want.push_back("settings.ini.tmp" + dead + "9");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(namesIn(dir_), want);
}

TEST_F(IniStoreDisk, LinkedFileIsWrittenAtTheEndOfItsLinks) {
    const fs::path real = dir_ / "real";
    fs::create_directories(real);
    writeBytes(real / "kept.ini", "[Temp]\ninit1=\"@c!\"\n");
    fs::create_symlink("real/kept.ini", dir_ / "middle.ini"); // relative, through a second link
    fs::create_symlink(dir_ / "middle.ini", file_);
    // Stale files are looked for beside the real file and under its name, not beside the link.
    writeBytes(real / ("kept.ini.tmp" + std::to_string(deadPid())), "stale");

    ASSERT_TRUE(save(file_, "k", "v"));
    // Renaming a temporary file onto the link's own path would have replaced the link with a plain
    // file and left kept.ini unchanged.
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_TRUE(fs::is_symlink(dir_ / "middle.ini"));
    const IniStore back = IniStore::open(file_);
    EXPECT_EQ(back.target(), real / "kept.ini");
    EXPECT_EQ(back.find("Temp", "init1"), "@c!");
    EXPECT_EQ(back.find("Level9", "k"), "v");
    EXPECT_EQ(namesIn(real), std::vector<std::string>{"kept.ini"})
        << "temp files beside the target, and gone";

    // A link to a file not made yet makes it where the link points.
    fs::create_symlink("real/new.ini", dir_ / "dangling.ini");
    ASSERT_TRUE(save(dir_ / "dangling.ini", "k", "w"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.ini"));
    // Opened by its real path, so the check does not depend on links being followed.
    EXPECT_EQ(IniStore::open(real / "new.ini").find("Level9", "k"), "w");
}

TEST_F(IniStoreDisk, LinkOfAnotherUserIsFollowedOnlyToWhatThatUserOwns) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a link of another user needs root";
    // Ownership goes by number, so no account with this id has to exist.
    constexpr uid_t kOther = 4242;
    const fs::path mine = dir_ / "mine.ini";
    writeBytes(mine, "[S]\nk=\"mine\"\n");
    fs::create_symlink(mine, file_);
    // lchown changes the link itself; chown would follow it and give away mine.ini instead.
    ASSERT_EQ(::lchown(file_.c_str(), kOther, kOther), 0);

    IniStore refused = IniStore::open(file_);
    EXPECT_TRUE(refused.readFailed());
    EXPECT_NE(refused.readError().find("belongs to another user"), std::string::npos) << refused.readError();
    // After a refused read the store does not know the file's content, so close() has to fail and
    // leave the bytes as they were.
    refused.writeString("S", "k", "planted");
    EXPECT_FALSE(refused.close());
    EXPECT_EQ(readBytes(mine), "[S]\nk=\"mine\"\n");

    // The same link to a file of its own owner is that user's own settings file.
    ASSERT_EQ(::chown(mine.c_str(), kOther, kOther), 0);
    // The link's owner is compared with the file's owner, not with the user running the test: root
    // opens it here, and both belong to kOther.
    IniStore theirs = IniStore::open(file_);
    EXPECT_FALSE(theirs.readFailed()) << theirs.readError();
    EXPECT_EQ(theirs.find("S", "k"), "mine");
}

} // namespace
