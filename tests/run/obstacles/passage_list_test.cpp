// Column and ring generation and the passage list: the gap and opening ranges of every level, the
// endless narrowing, rings in Mountain Village, and the list's three questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "run/obstacles/passage_list.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

struct Column {
    double x, topY, bottomY;
    std::string topType, bottomType;
};

// The columns in the passage list, pairing neighbours (the top piece is created first).
std::vector<Column> columnsOf(Game& game) {
    std::vector<Column> out;
    const auto& e = runVars(game.state()).obst->entries();
    for (std::size_t i = 0; i + 1 < e.size(); i += 2)
        out.push_back({e[i]->x, e[i]->y, e[i + 1]->y, e[i]->type()->name, e[i + 1]->type()->name});
    return out;
}

struct Range {
    int lo = INT_MAX, hi = INT_MIN;
    void add(double v) {
        lo = std::min(lo, static_cast<int>(v));
        hi = std::max(hi, static_cast<int>(v));
    }
};

// Clears the room of pieces and generates n columns in a row from x = 0.
std::vector<Column> generate(Game& game, int n) {
    game.destroyAll<o_column01>();
    genColumns(game, n, 0);
    return columnsOf(game);
}

} // namespace

TEST(Generation, EachLevelDrawsItsOwnGapsOpeningsAndPieces) {
    struct Case {
        int level;
        int xLo, xHi, yLo, yHi;
        const char* top;
        const char* bottom;
    };
    const Case cases[] = {
        {1, 140, 199, 350, 399, "o_sword01", "o_sword02"},
        {2, 120, 139, 330, 359, "o_arenaSword01", "o_arenaSword02"},
        {3, 120, 139, 330, 359, "o_spear01", "o_spear02"},
        {5, 115, 134, 290, 334, "o_lasersword01", "o_lasersword02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        RunFixture f;
        Game& game = f.bootWithArt(7);
        f.startRun(c.level);
        const std::vector<Column> cols = generate(game, 600);
        ASSERT_EQ(cols.size(), 600u);
        Range xGap, yGap, topY;
        double prevX = 0;
        for (const Column& col : cols) {
            xGap.add(col.x - prevX);
            yGap.add(col.bottomY - col.topY);
            topY.add(col.topY);
            prevX = col.x;
            EXPECT_EQ(col.topType, c.top);
            EXPECT_EQ(col.bottomType, c.bottom);
        }
        // Both ends of every range come up, and nothing beyond them.
        EXPECT_EQ(xGap.lo, c.xLo);
        EXPECT_EQ(xGap.hi, c.xHi);
        EXPECT_EQ(yGap.lo, c.yLo);
        EXPECT_EQ(yGap.hi, c.yHi);
        EXPECT_EQ(topY.lo, 60);
        EXPECT_EQ(topY.hi, 99);
    }
}

TEST(Generation, MountainVillageGetsFireRingsWhateverTheCallerAsks) {
    RunFixture f;
    Game& game = f.bootWithArt(3);
    f.startRun(4);
    const std::vector<Column> rings = generate(game, 500);
    ASSERT_EQ(rings.size(), 500u);
    Range xGap, y;
    double prevX = 0;
    for (const Column& r : rings) {
        EXPECT_EQ(r.topType, "o_fireRing01");
        EXPECT_EQ(r.bottomType, "o_fireRing02");
        EXPECT_EQ(r.topY, r.bottomY) << "both halves at one point";
        xGap.add(r.x - prevX);
        y.add(r.topY);
        prevX = r.x;
    }
    EXPECT_EQ(xGap.lo, 120);
    EXPECT_EQ(xGap.hi, 179);
    EXPECT_EQ(y.lo, 240); // H / 2.5
    EXPECT_EQ(y.hi, 400);
}

TEST(Generation, EndlessModeNarrowsOncePerMultipleOfEightAtMostNineTimes) {
    // Ranges of xGap and yGap after n narrowings (level mode ranges without a shift at 0).
    struct Row {
        int xLo, xHi, yLo;
    };
    const Row rows[] = {{120, 139, 330}, {105, 124, 326}, {90, 109, 322}, {90, 94, 318}, {90, 90, 314},
                        {90, 90, 310},   {90, 90, 306},   {90, 90, 302},  {90, 90, 298}, {90, 90, 294}};
    RunFixture f;
    Game& game = f.bootWithArt(11);
    f.startRun(5); // Outer Space: in level mode it would shift the ranges; endless mode does not
    ObstacleVars& g = obstacleVars(f.g());
    startUpVars(f.g()).inEndlessMode = 1;
    for (int n = 0; n <= 11; ++n) {
        SCOPED_TRACE("narrowings asked " + std::to_string(n));
        const Row& row = rows[std::min(n, 9)];
        runVars(f.g()).obstPassed = 8 * n + 3; // not a multiple of 8: no narrowing while sampling
        const std::vector<Column> cols = generate(game, 300);
        Range xGap, yGap;
        double prevX = 0;
        for (const Column& c : cols) {
            xGap.add(c.x - prevX);
            yGap.add(c.bottomY - c.topY);
            prevX = c.x;
        }
        EXPECT_EQ(g.gapReduced, std::min(n, 9));
        EXPECT_EQ(xGap.lo, row.xLo);
        EXPECT_EQ(xGap.hi, row.xHi);
        EXPECT_EQ(yGap.lo, row.yLo);
        EXPECT_EQ(yGap.hi, 359) << "the upper bound never moves";

        // The next multiple of 8: one column narrows; a second one at the same count does not.
        runVars(f.g()).obstPassed = 8 * (n + 1);
        generate(game, 1);
        const int after = g.gapReduced;
        generate(game, 1);
        EXPECT_EQ(g.gapReduced, after);
        EXPECT_EQ(after, std::min(n + 1, 9));
        if (n < 9) {
            EXPECT_EQ(runVars(f.g()).gapAtObst, runVars(f.g()).obstPassed);
        }
    }
    EXPECT_EQ(g.yGapFrom, 294);
    EXPECT_EQ(g.yGapFromMin, 260) << "the floor of the opening is never reached";
}

TEST(Generation, TheNarrowingColumnGetsTheNarrowerOpeningButTheOldGap) {
    RunFixture f;
    Game& game = f.bootWithArt(5);
    f.startRun(2);
    ObstacleVars& g = obstacleVars(f.g());
    startUpVars(f.g()).inEndlessMode = 1;
    runVars(f.g()).obstPassed = 8;
    // Many single columns, each the first at a new multiple of 8: each narrows once before its
    // bottom piece is placed.
    Range yGap;
    for (int i = 0; i < 200; ++i) {
        g.yGapFrom = 330, g.xGapFrom = 120, g.xGapTo = 140, g.gapReduced = 0, runVars(f.g()).gapAtObst = -1;
        const Column c = generate(game, 1).at(0);
        yGap.add(c.bottomY - c.topY);
        EXPECT_GE(c.x, 120) << "this column's gap was drawn before the narrowing";
    }
    EXPECT_EQ(yGap.lo, 326);
}

TEST(PassageList, AnswersForAnEmptyAndAFilledList) {
    RunFixture f;
    Game& game = f.bootWithArt();
    f.startRun(1);
    game.destroyAll<o_column01>();
    ASSERT_TRUE(runVars(f.g()).obst->empty());
    EXPECT_TRUE(allPassed(game)) << "an empty list counts as all passed";
    EXPECT_DOUBLE_EQ(PosLastObst(game), f.balloon()->x + 50);

    genColumns(game, 3, 100);
    const std::vector<Column> cols = columnsOf(game);
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_DOUBLE_EQ(PosLastObst(game), cols[2].x);
    EXPECT_FALSE(allPassed(game));

    setPassed(game, cols[0].x + 0.5); // no column there
    for (const o_column01* p : runVars(f.g()).obst->entries())
        EXPECT_EQ(p->passed, 0);

    setPassed(game, cols[1].x); // both pieces of the middle column
    std::vector<int> passed;
    for (const o_column01* p : runVars(f.g()).obst->entries())
        passed.push_back(p->passed);
    EXPECT_EQ(passed, (std::vector<int>{0, 0, 1, 1, 0, 0}));

    setPassed(game, cols[0].x);
    setPassed(game, cols[2].x);
    EXPECT_TRUE(allPassed(game));
}

TEST(PassageList, PiecesLeaveTheListWhenDestroyedAndWhenTheRoomEnds) {
    RunFixture f;
    Game& game = f.bootWithArt();
    f.startRun(3);
    const std::size_t before = runVars(f.g()).obst->size();
    ASSERT_EQ(before, 8u) << "four columns from the obstacle controller";
    game.first<o_column01>()->destroy();
    EXPECT_EQ(runVars(f.g()).obst->size(), before - 1);

    // Restarting the level: the old list goes with the room, the new run starts a fresh one
    // holding only the new columns.
    f.startRun(3);
    ASSERT_TRUE(runVars(f.g()).obst);
    EXPECT_EQ(runVars(f.g()).obst->size(), 8u);
    for (const o_column01* p : runVars(f.g()).obst->entries())
        EXPECT_TRUE(p->alive());
}
