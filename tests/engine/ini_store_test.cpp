// The INI store against real files: byte-exact round trips, atomic writes that fail safely,
// unreadable, oversized and damaged files.
#include "engine/ini_store.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/random.hpp"

namespace {

namespace fs = std::filesystem;
using engine::IniStore;

// A file that cannot be opened reads as an empty string, so comparing against bytes taken earlier
// also catches a file that has vanished. Binary mode keeps every byte as stored.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream closes on return, so a store opened afterwards sees all
// the bytes.
void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets a fresh folder of its own.
class IniStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id, suite name and test name together keep test processes running side by side
        // out of each other's folders.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "ovra_ini_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_'; // parameterised tests have a '/' in their names
        }
        dir_ = fs::temp_directory_path() / name;
        // Clears what an earlier run with the same process id may have left, since the tests count
        // the entries of this folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Only the path is set here. The file does not exist until a test writes it, and several
        // tests rely on starting without one.
        file_ = dir_ / "settings.ini";
    }
    void TearDown() override {
        std::error_code ec;
        // A test that takes write permission from the folder may stop before giving it back, and
        // then the entries could not be deleted. The error_code overloads keep a failed cleanup
        // from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // Every entry of the folder except the settings file itself: temp files left behind show here.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path() != file_) out.push_back(e.path().filename().string());
        }
        return out;
    }

    // Holds the settings file and whatever else the store creates next to it.
    fs::path dir_;
    fs::path file_;
};

// All 256 byte values in rising order, NUL included, so the result has to be handled by length and
// not as a C string. The int counter can reach 256 and end the loop, which an unsigned char could
// not.
std::string allBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

// Writes each value under its own key through one store, closes it, and compares what a second
// store reads from disk. Single bytes get the keys b0 to b255; the other cases put bytes next to
// each other, where escapes could run together.
TEST_F(IniStoreFile, EveryByteValueSurvivesAWriteAndARead) {
    std::vector<std::pair<std::string, std::string>> cases;
    for (int b = 0; b < 256; ++b)
        cases.emplace_back("b" + std::to_string(b), std::string(1, static_cast<char>(b)));
    cases.emplace_back("all", allBytes());
    const std::string all = allBytes();
    cases.emplace_back("reversed", std::string(all.rbegin(), all.rend()));
    cases.emplace_back("empty", "");
    cases.emplace_back("spaces", "  padded  ");
    cases.emplace_back("crlf", "a\r\nb\n\rc\r");
    // Holds a line that looks like a header, a key line, quotes and both comment marks. If it were
    // written raw, the reader would split it into several lines.
    cases.emplace_back("syntax", "[S]\nk=\"v\" ; # = ]");
    // The value is the literal text \x41\n\" with its backslashes. Unless the writer escapes the
    // backslashes themselves, it would come back as A, a line feed and a quote.
    cases.emplace_back("escapeLookalike", "\\x41\\n\\\"");
    // The length is given because construction from a plain literal would stop at the first NUL
    // and yield an empty value.
    cases.emplace_back("nuls", std::string("\0\0x\0", 4));
    {
        IniStore ini = IniStore::open(file_);
        for (const auto& [key, value] : cases)
            ASSERT_TRUE(ini.writeString("Bytes", key, value)) << key;
        ASSERT_TRUE(ini.close());
    }
    // The file itself is plain printable lines, so a text editor or a line-based tool cannot hurt it.
    for (const char c : readBytes(file_)) {
        // Plain char may be signed, which would make bytes from 0x80 up negative. The cast puts
        // them at 128 to 255, where the range check rejects them.
        const auto u = static_cast<unsigned char>(c);
        ASSERT_TRUE(c == '\n' || (u >= 0x20 && u < 0x7F)) << "raw byte " << int(u) << " in the file";
    }
    const IniStore back = IniStore::open(file_);
    ASSERT_FALSE(back.readFailed());
    // find gives an optional, so the "empty" case passes only if the key is present with an empty
    // value; a lost key would compare unequal.
    for (const auto& [key, value] : cases)
        EXPECT_EQ(back.find("Bytes", key), value) << key;
}

// The file holds an escaped value, a number and a second section, so each of these must have one
// fixed written form for the bytes to match.
TEST_F(IniStoreFile, RewritingAnUnchangedFileGivesTheSameBytes) {
    {
        IniStore ini = IniStore::open(file_);
        ini.writeString("Temp", "init1", allBytes());
        ini.writeReal("Temp", "Temp3", 2);
        ini.writeString("C", "b1", "s");
        ASSERT_TRUE(ini.close());
    }
    const std::string before = readBytes(file_);
    IniStore again = IniStore::open(file_);
    again.writeString("C", "b1", "s"); // the same value: the file must not change
    ASSERT_TRUE(again.close());
    EXPECT_EQ(readBytes(file_), before);
}

TEST_F(IniStoreFile, MissingFileIsEmptyAndOnlyCreatedByAWrite) {
    IniStore ini = IniStore::open(file_);
    EXPECT_FALSE(ini.readFailed());
    EXPECT_FALSE(ini.sectionExists("Temp"));
    // The default is 1 here and the value written later is 0, so the last read can only get its 0
    // from the file.
    EXPECT_EQ(ini.readReal("Settings", "soundOn", 1), 1);
    // Closing with nothing pending counts as success.
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(fs::exists(file_)) << "a read-only access must not create the file";

    // The store stays usable after close: this write is collected in memory and the next close
    // puts it on disk.
    ini.writeReal("Settings", "soundOn", 0);
    EXPECT_TRUE(ini.close());
    EXPECT_EQ(IniStore::open(file_).readReal("Settings", "soundOn", 1), 0);
}

// Only close() saves. A store that goes out of scope with pending writes discards them, so callers
// must close and check the result.
TEST_F(IniStoreFile, WritesDroppedWithoutCloseNeverReachTheFile) {
    {
        IniStore ini = IniStore::open(file_);
        ini.writeString("S", "k", "v");
    }
    EXPECT_FALSE(fs::exists(file_));
}

// Adds a parameter to the fixture: the step of the save that is made to fail. The test body runs
// once for each step.
class IniStoreFailedWrite : public IniStoreFile, public ::testing::WithParamInterface<IniStore::WriteStep> {};

// Saves a good file, makes the next save fail at the given step, and checks file, folder and
// observer. Then it clears the fault and closes again to show that the pending write was kept.
TEST_P(IniStoreFailedWrite, LeavesTheOldFileByteForByte) {
    {
        IniStore ini = IniStore::open(file_);
        ini.writeString("Temp", "init1", "@old!");
        ASSERT_TRUE(ini.close());
    }
    const std::string before = readBytes(file_);

    // Declared before the store whose observer refers to it, so it is destroyed after that store.
    std::vector<std::string> observed;
    IniStore ini = IniStore::open(file_);
    ini.setWriteObserver(
        [&](std::string_view, std::string_view key, std::string_view) { observed.emplace_back(key); });
    ini.writeString("Temp", "init1", std::string(100000, 'n')); // big enough to need several writes
    ini.failAtStep(GetParam());
    EXPECT_FALSE(ini.close());
    EXPECT_EQ(readBytes(file_), before);
    // front() is evaluated only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(strayFiles().empty()) << strayFiles().front();
    EXPECT_TRUE(observed.empty()) << "nothing was written, so nothing is reported";

    // The failure is not sticky: the same store can still be written once the fault is gone.
    ini.failAtStep(std::nullopt);
    // No second writeString is needed: the failed close left the change pending, and this one
    // saves it.
    EXPECT_TRUE(ini.close());
    EXPECT_EQ(IniStore::open(file_).find("Temp", "init1"), std::string(100000, 'n'));
    // One entry after two closes: the observer is told on the successful save alone.
    EXPECT_EQ(observed, std::vector<std::string>{"init1"});
}

// A step added to WriteStep must be added here too, or its failure goes untested. The generated
// names contain the '/' that SetUp replaces.
INSTANTIATE_TEST_SUITE_P(EachStep, IniStoreFailedWrite,
                         ::testing::Values(IniStore::WriteStep::OpenTemp, IniStore::WriteStep::Write,
                                           IniStore::WriteStep::Sync, IniStore::WriteStep::Rename));

TEST_F(IniStoreFile, ReadOnlyFolderFailsTheWriteAndKeepsTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    {
        IniStore ini = IniStore::open(file_);
        ini.writeString("S", "k", "old");
        ASSERT_TRUE(ini.close());
    }
    const std::string before = readBytes(file_);
    // Read and execute still let the store find and read the file, but no entry can be created or
    // renamed in the folder, so the failure has to come from the save.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    IniStore ini = IniStore::open(file_);
    ini.writeString("S", "k", "new");
    EXPECT_FALSE(ini.close());
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(readBytes(file_), before);
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(IniStoreFile, UnreadableFileGivesDefaultsAndIsNeverReplaced) {
    // A folder where the file should be: it cannot be read, whoever runs the test.
    fs::create_directory(file_);
    IniStore ini = IniStore::open(file_);
    EXPECT_TRUE(ini.readFailed());
    EXPECT_EQ(ini.readReal("Settings", "soundOn", 1), 1);
    // The write is accepted because it only changes memory; the refusal comes at close.
    EXPECT_TRUE(ini.writeString("Settings", "soundOn", "0"));
    // A store that could not read its file must not save over it, since it holds none of the old
    // content and would wipe it out.
    EXPECT_FALSE(ini.close());
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(IniStoreFile, FileWithoutReadPermissionIsNeverReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
    writeBytes(file_, "[S]\nk=\"kept\"\n");
    // The folder stays writable, so the file could still be replaced by a rename. Only the store's
    // memory of the failed read protects it.
    fs::permissions(file_, fs::perms::none);
    IniStore ini = IniStore::open(file_);
    EXPECT_TRUE(ini.readFailed());
    EXPECT_EQ(ini.readString("S", "k", "def"), "def");
    ini.writeString("S", "k", "new");
    EXPECT_FALSE(ini.close());
    // Read permission has to come back before the test itself can compare the content.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(file_), "[S]\nk=\"kept\"\n");
}

TEST_F(IniStoreFile, OversizedFileIsNotReadAndNotReplaced) {
    {
        std::ofstream out(file_, std::ios::binary);
        out << "[S]\nk=\"v\"\n";
    }
    // One byte above the limit is the smallest size that must be refused. The added part reads as
    // zero bytes.
    fs::resize_file(file_, IniStore::kMaxFileBytes + 1); // sparse: costs no disk
    IniStore ini = IniStore::open(file_);
    EXPECT_TRUE(ini.readFailed());
    // The valid section at the very start is not picked up either: an oversized file is rejected
    // as a whole, not read up to the limit.
    EXPECT_FALSE(ini.sectionExists("S"));
    ini.writeString("S", "k", "w");
    EXPECT_FALSE(ini.close());
    // Comparing the size is enough, as a rewrite with one short key would shrink the file to a few
    // bytes.
    EXPECT_EQ(fs::file_size(file_), IniStore::kMaxFileBytes + 1);
}

// Mixes valid lines with many kinds of damage and runs the same checks on the first parse and
// again after a save, so rewriting may not lose anything that parsed.
TEST_F(IniStoreFile, DamagedFileKeepsWhatParsesThroughTheNextWrite) {
    std::string text = "orphan=\"before any section\"\n"
                       "[Temp]\n"
                       "init1=\"@coins!\"\n";
    text += std::string("\x01\xff\x00garbage line\x00\x7f", 18) + "\n";
    text += "no equals sign here\n[unclosed header\n=value without key\n";
    text += "[Level1]\ninit=\"#\\x00\\x01$\"\n";
    // The explicit length carries the text past the NUL in the key: 3 + 1 + 3 bytes of name, 13
    // for the equals sign and quoted value, 1 line feed, 21 in all.
    text += std::string("bad\0key=\"nul inside\"\n", 21);
    text += "[Temp]\nTempVal=\"_hi@\"\ninit1=\"@later wins!\"\n"; // a repeated section merges
    text += "[Level2]\ninit2=\"*ok&\"\nbroken=\"no closing quote\n";
    // The section header is complete and counts, but a value without its closing quote is dropped
    // with its key.
    text += "[Level3]\ninit3=\"cut off"; // truncated mid-value, no line end
    writeBytes(file_, text);

    IniStore ini = IniStore::open(file_);
    // Damage inside the text is not a failed read. If it were, the close below would have to
    // refuse to save.
    ASSERT_FALSE(ini.readFailed());
    const auto check = [](const IniStore& s) {
        EXPECT_EQ(s.find("", "orphan"), "before any section");
        EXPECT_EQ(s.find("Temp", "init1"), "@later wins!");
        EXPECT_EQ(s.find("Temp", "TempVal"), "_hi@");
        EXPECT_EQ(s.find("Level1", "init"), std::string("#\x00\x01$", 4));
        EXPECT_EQ(s.find("Level1", std::string("bad\0key", 7)), std::nullopt) << "names are plain text";
        // Index 2 is Level1, after the unnamed section and Temp. One key means that the line with
        // the NUL was dropped and not stored under a shortened name.
        EXPECT_EQ(s.sections()[2].keys.size(), 1u);
        EXPECT_EQ(s.find("Level2", "init2"), "*ok&");
        EXPECT_EQ(s.find("Level2", "broken"), std::nullopt);
        EXPECT_TRUE(s.sectionExists("Level3"));
        EXPECT_EQ(s.find("Level3", "init3"), std::nullopt);
    };
    check(ini);

    ini.writeString("Level4", "init", "new");
    ASSERT_TRUE(ini.close());
    const IniStore back = IniStore::open(file_);
    check(back);
    EXPECT_EQ(back.find("Level4", "init"), "new");
    std::vector<std::string> order;
    for (const auto& s : back.sections())
        order.push_back(s.name);
    // Keys before any header live in a section with an empty name, which stays first. The second
    // [Temp] adds no entry, and the new Level4 goes to the end.
    EXPECT_EQ(order, (std::vector<std::string>{"", "Temp", "Level1", "Level2", "Level3", "Level4"}));
    EXPECT_EQ(back.sections()[1].keys.front().first, "init1") << "a merged key keeps its first place";
}

TEST_F(IniStoreFile, TextTooBigToReadBackIsNotWritten) {
    writeBytes(file_, "[S]\nk=\"v\"\n");
    IniStore ini = IniStore::open(file_);
    // The value alone is as long as the limit, so header, key and quotes push the text over it.
    // Saving it would leave a file that the next open refuses, and the old content would be gone.
    ini.writeString("S", "big", std::string(IniStore::kMaxFileBytes, 'a'));
    EXPECT_FALSE(ini.close());
    EXPECT_EQ(readBytes(file_), "[S]\nk=\"v\"\n");
}

TEST_F(IniStoreFile, LargeJunkFileParsesAndKeepsItsValidSections) {
    // 50 MB of random bytes with valid sections at the start, in the middle and at the end, and
    // one very long line.
    engine::Random rng(20);
    std::string junk(50u << 20, '\0');
    for (std::size_t i = 0; i + 8 <= junk.size(); i += 8) {
        // One 64-bit draw fills eight bytes, lowest first, which gives the same text whatever the
        // machine's byte order.
        const std::uint64_t r = rng.next();
        for (int b = 0; b < 8; ++b)
            junk[i + static_cast<std::size_t>(b)] = static_cast<char>(r >> (8 * b));
    }
    const std::string head = "[Head]\nk=\"first\"\n";
    // The leading line feed ends whatever junk line comes before, so the header starts a line of
    // its own. The head sits at offset 0 and needs none.
    const std::string middle = "\n[Middle]\nk=\"between junk\"\n";
    const std::string tail = "\n[Tail]\nk=\"last\"\n";
    junk.replace(0, head.size(), head);
    junk.replace(junk.size() / 2, middle.size(), middle);
    // Covers 12.5 to 20.5 MiB and so ends before the middle section at 25 MiB. Every replacement
    // here has the length of what it replaces, which keeps the size and the later offsets
    // unchanged.
    junk.replace(junk.size() / 4, 8u << 20, std::string(8u << 20, 'x')); // an 8 MB line
    junk.replace(junk.size() - tail.size(), tail.size(), tail);
    writeBytes(file_, junk);

    IniStore ini = IniStore::open(file_);
    ASSERT_FALSE(ini.readFailed());
    EXPECT_EQ(ini.find("Head", "k"), "first");
    EXPECT_EQ(ini.find("Middle", "k"), "between junk");
    EXPECT_EQ(ini.find("Tail", "k"), "last");

    ini.writeString("Tail", "k2", "added");
    ASSERT_TRUE(ini.close());
    const IniStore back = IniStore::open(file_);
    EXPECT_EQ(back.find("Head", "k"), "first");
    EXPECT_EQ(back.find("Middle", "k"), "between junk");
    EXPECT_EQ(back.find("Tail", "k2"), "added");
}

TEST_F(IniStoreFile, ObserverSeesEachWrittenKeyOnceWithItsFinalValue) {
    std::vector<std::string> seen;
    IniStore ini = IniStore::open(file_);
    ini.setWriteObserver([&](std::string_view section, std::string_view key, std::string_view value) {
        // Copies the views into a string of its own, so the record does not depend on how long the
        // store keeps that text.
        seen.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(value));
    });
    ini.writeString("Temp", "init1", "a");
    ini.writeReal("Temp", "Temp3", 2);
    ini.writeString("Temp", "init1", "b");
    EXPECT_TRUE(seen.empty()) << "reported at close, not at each write";
    ASSERT_TRUE(ini.close());
    // init1 was written twice but appears once, with "b", and keeps its place ahead of Temp3. The
    // number is reported in its text form.
    EXPECT_EQ(seen, (std::vector<std::string>{"Temp/init1=b", "Temp/Temp3=2"}));
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(seen.size(), 2u) << "a second close has nothing new to report";
}

TEST_F(IniStoreFile, RewriteKeepsTheFilePermissions) {
    writeBytes(file_, "[S]\nk=\"v\"\n");
    // Narrower than the mode a new file commonly gets, so a replacement file created with default
    // permissions would show up in the check.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    IniStore ini = IniStore::open(file_);
    ini.writeString("S", "k", "w");
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
