// The records file: its boards keep the ten best runs in order, what is written reads back, and
// a damaged file keeps every run it still holds.
#include <gtest/gtest.h>

#include <fstream>

#include "save/achievements.hpp"
#include "save/records.hpp"

using namespace game;

namespace {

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
    for (int i = 1; i <= 12; ++i)
        placeRun(board, run(i * 10, static_cast<std::uint64_t>(i)));
    ASSERT_EQ(board.size(), 10u);
    EXPECT_EQ(board.front().score, 120);
    EXPECT_EQ(board.back().score, 30);
    EXPECT_EQ(placeRun(board, run(20, 13)), -1) << "below the tenth";
    EXPECT_EQ(placeRun(board, run(40, 14)), 9) << "a tie goes below the run already there";
    EXPECT_EQ(board[8].number, 4u);
    EXPECT_EQ(board[9].number, 14u) << "and the tenth falls off";
    EXPECT_EQ(placeRun(board, run(500, 15)), 0);
    EXPECT_EQ(board.size(), 10u);
}

TEST(Records, WhatIsWrittenReadsBack) {
    Records rec;
    rec.runs = 41;
    rec.coins = 1234;
    rec.powerUps = 0b1011010;
    RunRecord a = run(168, 40);
    a.stars = 3, a.character = 2, a.speed = 70, a.date = "2027-01-04";
    placeRun(rec.boards[0], a);
    placeRun(rec.boards[0], run(12, 41));
    placeRun(rec.boards[kEndlessBoard], run(900, 39));
    rec.earned[kFirstFlight] = "2027-01-03";
    rec.earned[kEndlessSky] = "";
    engine::IniStore ini = engine::IniStore::parse("");
    writeRecords(ini, rec);
    EXPECT_EQ(readRecords(engine::IniStore::parse(ini.toText())), rec) << ini.toText();
}

TEST(Records, DamagedRunsAreLeftOutAndTheRestKept) {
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
    EXPECT_EQ(rec.boards[0][1].speed, 90);
    EXPECT_EQ(rec.runs, 12u) << "never behind a run on the boards";
    EXPECT_EQ(rec.coins, 0);
    EXPECT_TRUE(rec.earned[0].has_value());
    EXPECT_FALSE(rec.earned[1].has_value());
}

TEST(Records, APathCodesEveryFrameInAFewBytes) {
    const std::vector<int> ys{300, 305, 310, 262, 262, 221, 180, 260, -3, 0};
    const std::string text = encodePath(ys);
    EXPECT_EQ(decodePath(text), ys) << text;
    EXPECT_EQ(text.rfind("300TT", 0), 0u) << "a small step is one character";
    std::vector<int> level(2500, 300);
    for (std::size_t i = 1; i < level.size(); ++i)
        level[i] = level[i - 1] + static_cast<int>(i % 17) - 8;
    EXPECT_LT(encodePath(level).size(), 2600u);
    for (const char* bad : {"", "x", "300~12", "300~x~", "300\x01", "99999999999"})
        EXPECT_TRUE(decodePath(bad).empty()) << bad;
}
