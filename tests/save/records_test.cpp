// The records file: its boards keep the ten best runs in order, what is written reads back, and
// a damaged file keeps every run it still holds.
#include <gtest/gtest.h>

#include <fstream>

#include "save/achievements.hpp"
#include "save/records.hpp"
#include "save/value_list.hpp"

using namespace game;

namespace {

// Makes a run that differs only in score and number, the rest staying as RunRecord sets it. Coins
// are a whole tenth of the score, so 168 gives 16. The number tells apart two runs with equal
// scores.
RunRecord run(Count score, std::uint64_t number) {
    RunRecord r;
    r.score = score;
    r.coins = score / 10;
    r.number = number;
    return r;
}

} // namespace

TEST(Records, ABoardKeepsTheTenBestInOrderATieBelow) {
    std::vector<RunRecord> board;
    // Added from worst to best, so each run goes to the top. Of 10 to 120, the eleventh and
    // twelfth push out 10 and 20, leaving 30 as the last.
    for (int i = 1; i <= 12; ++i)
        placeRun(board, run(i * 10, static_cast<std::uint64_t>(i)));
    ASSERT_EQ(board.size(), 10u);
    EXPECT_EQ(board.front().score, 120);
    EXPECT_EQ(board.back().score, 30);
    EXPECT_EQ(placeRun(board, run(20, 13)), -1) << "below the tenth";
    // The board ends in 50, 40, 30 at places 7 to 9. The new 40 goes below the old one at place 8,
    // so it takes place 9 and pushes out the 30.
    EXPECT_EQ(placeRun(board, run(40, 14)), 9) << "a tie goes below the run already there";
    EXPECT_EQ(board[8].number, 4u);
    EXPECT_EQ(board[9].number, 14u) << "and the tenth falls off";
    EXPECT_EQ(placeRun(board, run(500, 15)), 0);
    EXPECT_EQ(board.size(), 10u);
}

TEST(Records, WhatIsWrittenReadsBack) {
    Records rec;
    // Equal to the highest run number placed below. Reading raises a total that lies behind the
    // boards, so a smaller one would not come back as written.
    rec.runs = 41;
    rec.coins = 1234;
    rec.powerUps = 0b1011010;
    RunRecord a = run(168, 40);
    a.stars = 3, a.character = 2, a.speed = 70, a.date = "2027-01-04";
    placeRun(rec.boards[0], a);
    placeRun(rec.boards[0], run(12, 41));
    placeRun(rec.boards[kEndlessBoard], run(900, 39));
    rec.earned[kFirstFlight] = "2027-01-03";
    // Earned with no date known, which must stay distinct from not earned at all.
    rec.earned[kEndlessSky] = "";
    engine::IniStore ini = engine::IniStore::parse("");
    writeRecords(ini, rec);
    EXPECT_EQ(readRecords(engine::IniStore::parse(ini.toText())), rec) << ini.toText();
}

TEST(Records, DamagedRunsAreLeftOutAndTheRestKept) {
    // Only r1 and r7 survive. r3 is dropped because its 95 stands below a 90, and r4 because it
    // repeats number 5. A dash is accepted as a missing date, so r7 stays, while any other word
    // there rejects the run.
    const Records rec =
        readRecords(engine::IniStore::parse("[Records]\nruns=zebra\ncoins=-5\n"
                                            "[Level1]\nr1=\"90 9 3 1 100 5 2027-01-01\"\n"
                                            "r2=\"80 8 4 0 100 6 -\"\n"         // four stars
                                            "r3=\"95 9 2 0 100 7 -\"\n"         // out of order
                                            "r4=\"70 7 1 0 100 5 -\"\n"         // a number twice
                                            "r5=\"60 6 1 0 100 8 yesterday\"\n" // no date
                                            "r6=\"50 5 1 0 100 9 - extra\"\n"
                                            "r7=\"40 4 0 3 90 12 -\"\n"
                                            "[Achievements]\na1=\"-\"\na2=\"soon\"\na99=\"-\"\n"));
    ASSERT_EQ(rec.boards[0].size(), 2u);
    EXPECT_EQ(rec.boards[0][0].score, 90);
    // The speed of 90 identifies r7, as the other rows all have 100.
    EXPECT_EQ(rec.boards[0][1].speed, 90);
    // The unreadable total falls back to the highest number kept, which is r7's 12.
    EXPECT_EQ(rec.runs, 12u) << "never behind a run on the boards";
    EXPECT_EQ(rec.coins, 0);
    EXPECT_TRUE(rec.earned[0].has_value());
    EXPECT_FALSE(rec.earned[1].has_value());
}

TEST(Records, APathCodesEveryFrameInAFewBytes) {
    const std::vector<int> ys{300, 305, 310, 262, 262, 221, 180, 260, -3, 0};
    const std::string text = encodePath(ys);
    EXPECT_EQ(decodePath(text), ys) << text;
    // The path opens with its first height in plain digits, and the two steps of +5 that follow
    // give the same character twice.
    EXPECT_EQ(text.rfind("300TT", 0), 0u) << "a small step is one character";
    std::vector<int> level(2500, 300);
    // The steps run from -8 to 8 and add up to 0 over every 17 frames, so the path stays near 300
    // and has no big jump. That leaves one character per frame plus a little for the start.
    for (std::size_t i = 1; i < level.size(); ++i)
        level[i] = level[i - 1] + static_cast<int>(i % 17) - 8;
    EXPECT_LT(encodePath(level).size(), 2600u);
    // Decoding gives all or nothing: text that starts well and then breaks off yields an empty
    // path, not its readable beginning. The last entry is too large for a 32-bit int.
    for (const char* bad : {"", "x", "300~12", "300~x~", "300\x01", "99999999999"})
        EXPECT_TRUE(decodePath(bad).empty()) << bad;
}

// Value lists carry any bytes, an empty value and a bar (which joins the level records' lists);
// text the game did not write reads as nothing.
TEST(Records, AValueListReadsBackAsItselfAndNothingElseReads) {
    // An empty list and a list holding one empty value must not share a spelling, or one would
    // read back as the other. The bytes starting with a zero need their length given, since a
    // plain C string would end there.
    const std::vector<std::vector<std::string>> lists{
        {},
        {""},
        {"", "", ""},
        {"1", "-2.5", "spr_balloon"},
        {"DESERT TOWN", "100%", "a|b", std::string("\0\x7f\xff", 3), "\"quoted\"\n"},
    };
    for (const auto& values : lists) {
        // Bars join several lists and line feeds end an entry, so either one left unescaped would
        // break the text around it.
        const std::string text = encodeValues(values);
        EXPECT_EQ(text.find_first_of("|\n"), std::string::npos) << text;
        EXPECT_EQ(decodeValues(text), values) << text;
    }
    // Only text that the encoder itself would write is accepted. Stray or doubled spaces fail, and
    // so does %41, since a letter needs no escape.
    for (const char* bad : {" ", "a ", " a", "a  b", "%4", "%zz", "%41", "%%", "a|b", "a\tb", "%4g"})
        EXPECT_FALSE(decodeValues(bad)) << bad;
}

// A stored run is kept with the level's best run and its path, and only whole: one that belongs
// to another run, lacks its stamp, or holds a list or an input line that does not read is left
// out, and the rest of the file is read as it is.
TEST(Records, AStoredRunIsKeptOnlyWithItsBestRunAndWhole) {
    Records rec;
    rec.runs = 7;
    placeRun(rec.boards[2], run(168, 7));
    rec.ghostPaths[2] = encodePath({300, 301, 299});
    // Ties the path to run 7, which is also the level's best run and the number in the replay; the
    // three have to agree for the replay to be kept.
    rec.ghostRuns[2] = 7;
    StoredRun& s = rec.replays[2];
    s.run = 7;
    s.stamp = "1 2.0 abc";
    s.state = encodeValues({"0", "DESERT TOWN", ""});
    // One list per level with a bar between them. The second is empty and leaves nothing after the
    // bar, which the damaged version below relies on.
    s.levels = encodeValues({"1", "bg"}) + "|" + encodeValues({});
    s.random = encodeValues({"1", "2"});
    s.held = encodeValues({"0", "1", "240", "300"});
    s.instances = encodeValues({"keyboard", "1"});
    s.settings = "[Temp]\nTemp3=3\n";
    // Line feeds become commas and the last one is dropped, so the whole input fits in a single
    // value.
    s.input = storedInput("1 key-down down\n6 key-up down\n40 touch-down 10.5 20\n");
    EXPECT_EQ(s.input, "1 key-down down,6 key-up down,40 touch-down 10.5 20");
    engine::IniStore ini = engine::IniStore::parse("");
    writeRecords(ini, rec);
    const std::string good = ini.toText();
    EXPECT_EQ(readRecords(engine::IniStore::parse(good)), rec) << good;

    const struct {
        const char* what;
        std::string from, to;
    } damages[] = {
        {"another run's", "[Replay3]\nrun=\"7\"", "[Replay3]\nrun=\"6\""},
        {"no stamp", "stamp=\"1 2.0 abc\"", "stamp=\"\""},
        {"a list that does not read", "held=\"0 1 240 300\"", "held=\"0  1\""},
        {"a level's list that does not read", "levels=\"1 bg|\"", "levels=\"1 bg|%%\""},
        {"an instance without its value", "instances=\"keyboard 1\"", "instances=\"keyboard\""},
        {"an input line that does not read", "6 key-up down", "6 key-up nokey"},
        {"input frames going back", "40 touch-down", "4 touch-down"},
    };
    for (const auto& d : damages) {
        std::string text = good;
        const std::size_t at = text.find(d.from);
        // If the text to damage were not found, the file would stay whole and the case would test
        // nothing, so the test stops and shows the file.
        ASSERT_NE(at, std::string::npos) << d.what << "\n" << good;
        text.replace(at, d.from.size(), d.to);
        const Records back = readRecords(engine::IniStore::parse(text));
        // A run number of 0 means that no replay is stored. Each damage is made on a fresh copy of
        // the good text, so a single fault must be enough to drop it.
        EXPECT_EQ(back.replays[2].run, 0u) << d.what;
        EXPECT_EQ(back.ghostPaths[2], rec.ghostPaths[2]) << d.what << ": the rest is kept";
    }
}
