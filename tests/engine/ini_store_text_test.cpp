// The INI store's text side: value and name syntax, numbers, lookups, order and damaged text.
#include "engine/ini_store.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::IniStore;

// Two checks: the exact text for everyday numbers, and bit-exact values for extremes. Whole
// numbers carry no decimal point or exponent, so 1e20 is written out with all its digits.
TEST(IniStore, NumbersReadBackExactlyInShortDecimalText) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {3, "3"},
        {-1, "-1"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {2.25, "2.25"},
        {1000000, "1000000"},
        {123456789, "123456789"},
        {1e20, "100000000000000000000"},
        {-0.001, "-0.001"},
    };
    IniStore ini;
    for (const Case& c : cases) {
        ini.writeReal("N", "v", c.value);
        EXPECT_EQ(ini.readString("N", "v", ""), c.text);
        // The default -99 is not in the table, so a number that fails to parse cannot pass as a
        // match.
        EXPECT_EQ(ini.readReal("N", "v", -99), c.value) << c.text;
    }
    // Extremes keep every bit through the text of a file.
    const double extremes[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                               1.0 / 3.0, -123.456e-200};
    // Each value goes through toText and parse and not just through the same store, so it has to
    // survive the quoting and reading of a whole file.
    for (const double v : extremes) {
        ini.writeReal("N", "x", v);
        const IniStore back = IniStore::parse(ini.toText());
        EXPECT_EQ(back.readReal("N", "x", 0), v);
    }
}

// A number counts only if the entire value is one, apart from spaces around it. "3abc" gives the
// default and not 3, and "1 2" does not give 1.
TEST(IniStore, ReadRealTakesHandEditedNumbersAndFallsBackOnAnythingElse) {
    const IniStore ini = IniStore::parse("[N]\n"
                                         "plain = 42 \n"
                                         "plus=+7\n"
                                         "exp=1e3\n"
                                         "quoted=\" 5 \"\n"
                                         "frac=.25\n"
                                         "word=abc\n"
                                         "tail=3abc\n"
                                         "empty=\n"
                                         "two=1 2\n"
                                         "signs=+-1\n");
    EXPECT_EQ(ini.readReal("N", "plain", -1), 42);
    EXPECT_EQ(ini.readReal("N", "plus", -1), 7);
    EXPECT_EQ(ini.readReal("N", "exp", -1), 1000);
    EXPECT_EQ(ini.readReal("N", "quoted", -1), 5);
    EXPECT_EQ(ini.readReal("N", "frac", -1), 0.25);
    // None of these keys holds -1, so getting -1 back shows that the default was used.
    for (const char* key : {"word", "tail", "empty", "two", "signs", "missing"}) {
        EXPECT_EQ(ini.readReal("N", key, -1), -1) << key;
    }
    EXPECT_EQ(ini.readReal("Missing", "plain", 8), 8);
}

TEST(IniStore, MissingSectionsAndKeysReadAsTheDefault) {
    const IniStore ini = IniStore::parse("[Temp]\ninit1=\"x\"\n[Empty]\n");
    EXPECT_EQ(ini.readString("Temp", "nope", "def"), "def");
    EXPECT_EQ(ini.readString("Nope", "init1", "def"), "def");
    EXPECT_EQ(ini.find("Temp", "nope"), std::nullopt);
    // A header without keys still makes a section, although every lookup in it falls back to the
    // default.
    EXPECT_TRUE(ini.sectionExists("Empty"));
    EXPECT_FALSE(ini.sectionExists("Nope"));
    EXPECT_EQ(ini.readReal("Empty", "k", 1.5), 1.5);
}

TEST(IniStore, NamesMatchExactlyButWhitespaceAroundThemIsIgnored) {
    const IniStore ini = IniStore::parse("  [ Temp ]  \r\n"
                                         "\t init1 \t=  \"v 1\"   ; trailing comment\r\n"
                                         "Init1=\"other\"\n");
    EXPECT_EQ(ini.find("Temp", "init1"), "v 1");
    EXPECT_EQ(ini.find("Temp", "Init1"), "other");
    EXPECT_FALSE(ini.sectionExists("temp"));
    // Trimming applies to names in the file, not to the names asked for: "[ Temp ]" is stored as
    // "Temp", and a lookup with spaces around it finds nothing.
    EXPECT_FALSE(ini.sectionExists(" Temp "));
    EXPECT_EQ(ini.find("Temp", " init1"), std::nullopt);
}

// Outside quotes, ';' or '#' starts a comment only after whitespace: "abc ; note" is cut to "abc",
// while "abc;def" stays whole. Inside quotes both are ordinary characters and the escapes apply.
TEST(IniStore, ValueSyntaxForHandEditedFiles) {
    struct Case {
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"k=abc ; note", "abc"},
        {"k=abc;def", "abc;def"},
        {"k=a#b", "a#b"},
        {"k=abc\t# note", "abc"},
        {"k= ; only a comment", ""},
        {"k=;x", ";x"},
        {"k=#12$", "#12$"}, // a hand-written best score keeps its opening marker
        {"k=  spaced out  ", "spaced out"},
        {"k=a=b", "a=b"},
        {"k=\\x41", "\\x41"}, // no unescaping outside quotes
        {"k=\"a;b\" ; note", "a;b"},
        {"k=\"\\\\ \\\" \\n \\t \\r\"", "\\ \" \n \t \r"},
        {"k=\"\\x41\\x7a\\x7A\"", "Azz"},
        {"k=\"\\q\\x4\\xG1\"", "\\q\\x4\\xG1"}, // unknown or short escapes stay as typed
        {"k=\"raw ; # = [ ]\"", "raw ; # = [ ]"},
        {"k=\"\"", ""},
    };
    for (const Case& c : cases) {
        // A fresh store for each row keeps a line that fails to parse from being hidden by the
        // value of the row before.
        const IniStore ini = IniStore::parse(std::string("[S]\n") + c.line + "\n");
        EXPECT_EQ(ini.find("S", "k"), c.value) << c.line;
    }
}

// A name is refused if it would not read back as the same name: ']' ends a header, '=' ends a key,
// a leading '[', ';' or '#' changes what the line is, and outer whitespace is trimmed. Control
// characters and bytes from 0x80 up are refused as well.
TEST(IniStore, NamesTheFileCannotHoldAreRefused) {
    IniStore ini;
    EXPECT_FALSE(ini.writeString("a]b", "k", "v"));
    EXPECT_FALSE(ini.writeString("a\nb", "k", "v"));
    EXPECT_FALSE(ini.writeString(" S", "k", "v"));
    EXPECT_FALSE(ini.writeString("S\xff", "k", "v"));
    for (const char* key : {"", "a=b", "a\nb", "[k", ";k", "#k", " k", "k\t", "k\x01", "\x80"}) {
        EXPECT_FALSE(ini.writeString("S", key, "v")) << key;
    }
    // A refused key must not leave behind an empty section that was made for it.
    EXPECT_FALSE(ini.sectionExists("S"));
    // Brackets that cannot end a header or start a key are fine.
    EXPECT_TRUE(ini.writeString("S [x", "k]", "v"));
    EXPECT_EQ(IniStore::parse(ini.toText()).find("S [x", "k]"), "v");
}

// Changes one value in place, adds a key to an existing section and adds a new section.
TEST(IniStore, RewriteKeepsOrderAppendsNewNamesAndIsStable) {
    IniStore ini = IniStore::parse("[B]\nz=\"1\"\na=\"2\"\n\n[A]\nm=\"3\"\n");
    ini.writeString("A", "b", "4");
    ini.writeString("C", "k", "5");
    // z is first in B and must stay there with its new value, since an overwrite does not move a
    // key.
    ini.writeString("B", "z", "6");
    const std::string text = ini.toText();
    EXPECT_EQ(text, "[B]\nz=\"6\"\na=\"2\"\n\n[A]\nm=\"3\"\nb=\"4\"\n\n[C]\nk=\"5\"\n");
    // Parsing the output and writing it again gives the same text, so repeated saves do not make a
    // file drift.
    EXPECT_EQ(IniStore::parse(text).toText(), text);
}

// A header that cannot be read closes the section before it, and the keys below are dropped until
// the next good header.
TEST(IniStore, KeysUnderADamagedHeaderDoNotMergeIntoTheSectionBefore) {
    const std::string text = std::string("[Level1]\ninit=\"one\"\n"
                                         "[Lev\x00l2]\ninit=\"two\"\n",
                                         35) +
                             "[Level3] trailing junk\ninit=\"three\"\n"
                             "[Level4\ninit=\"four\"\n"
                             "[Level5] ; a comment is fine\ninit=\"five\"\n";
    const IniStore ini = IniStore::parse(text);
    // A repeated key takes its later value, so if the keys under the broken headers were merged
    // into Level1, "one" would have been overwritten.
    EXPECT_EQ(ini.find("Level1", "init"), "one");
    EXPECT_EQ(ini.find("Level5", "init"), "five");
    std::vector<std::string> names;
    for (const auto& s : ini.sections())
        names.push_back(s.name);
    // Broken headers add no section of their own, while a comment after the closing bracket leaves
    // a header valid.
    EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level5"}));
}

} // namespace
