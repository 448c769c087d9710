// The obstacle controller's layout and timers: the first columns, the top-up, the coin and heart
// anchors and schedules, birds, rockets, insects and the hand-over to the extra stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/hazards/o_rocket.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/obstacles/passage_list.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pieces/column_pieces.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// A started run of the level with hits off (birds and rockets pass through the balloon).
o_ctr_obst& run(RunFixture& f, int level, std::uint64_t seed = 1) {
    // The order matters: the art must be booted before the run starts, and hits are switched off
    // last, on the state of the run just started. The controller is returned by reference, so `f`
    // has to outlive it.
    f.bootWithArt(seed);
    f.startRun(level);
    startUpVars(f.g()).hitActive = 0;
    return *f.game->first<o_ctr_obst>();
}

// Fires one of the controller's timers in the next frame.
void fire(RunFixture& f, o_ctr_obst& c, int timer) {
    // An alarm of 1 runs out in the very next frame, so the single `hover` fires it. Values read
    // afterwards are those the alarm handler has just re-armed, not yet counted down.
    c.alarm[timer] = 1;
    f.hover(1);
}

} // namespace

TEST(ObstacleController, LaysOutTheFirstColumnsAndArmsItsTimers) {
    struct Case {
        int level, pairs;
        double from;
        const char* top;
    };
    const Case cases[] = {
        {1, 4, 250, "o_sword01"}, {4, 3, 300, "o_fireRing01"}, {5, 4, 250, "o_lasersword01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RunFixture f;
        // No frame has run when the checks below read the timers, so they see the exact starting
        // values.
        o_ctr_obst& ctr = run(f, c.level);
        const auto& list = runVars(f.g()).obst->entries();
        // Each column is two pieces, top first: four pairs make eight entries, and `list[0]` is
        // the top of the first column.
        ASSERT_EQ(list.size(), static_cast<std::size_t>(2 * c.pairs));
        EXPECT_GT(list[0]->x, c.from + 100);
        EXPECT_STREQ(list[0]->type()->name, c.top);
        EXPECT_EQ(ctr.alarm[o_ctr_obst::kColumnTopUp], 10);
        EXPECT_EQ(ctr.alarm[o_ctr_obst::kInsects], 30);
        EXPECT_EQ(ctr.alarm[o_ctr_obst::kCoins], 200);
        EXPECT_EQ(ctr.alarm[o_ctr_obst::kBirds], 300);
        EXPECT_EQ(ctr.alarm[o_ctr_obst::kLevelProgress], 100);
        EXPECT_GE(ctr.alarm[o_ctr_obst::kRockets], 25 * 30);
        EXPECT_LE(ctr.alarm[o_ctr_obst::kRockets], 30 * 30);
        EXPECT_EQ(ctr.alarm[o_ctr_obst::kHearts], 100);
        EXPECT_EQ(obstacleVars(f.g()).createSwords, 1);
        EXPECT_EQ(obstacleVars(f.g()).yGapFrom, 330);
    }
}

TEST(ObstacleController, TopsUpOneGapBeyondTheNewestOnceItHasPassedFourHundred) {
    RunFixture f;
    run(f, 1, 9);
    const PassageList& list = *runVars(f.g()).obst;
    int topUps = 0;
    for (int i = 0; i < 1500; ++i) {
        // Everything about the newest piece is copied before the frame, because the frame may
        // scroll or destroy it. Afterwards the old pointer is only compared, not followed.
        const std::size_t before = list.size();
        const o_column01* newest = list.last();
        const double newestX = newest->x, newestRight = newest->bbox().right;
        f.hover(1);
        // A frame in which as many pieces leave as arrive is skipped too, so `topUps` is a lower
        // bound on the columns added.
        if (list.size() <= before || list.last() == newest) continue;
        ++topUps;
        // Created in the alarm phase from the newest piece's x then, and scrolled once since.
        const double gap = list.last()->x + 3 - newestX - 20;
        EXPECT_GE(gap, 140);
        EXPECT_LE(gap, 199);
        EXPECT_LT(newestRight, 400) << "the newest column had passed x = 400";
        // The timer checks every 10 frames and pieces scroll 3 a frame, so a right edge can be at
        // most 30 pixels past 400 when it is noticed.
        EXPECT_GE(newestRight, 400 - 30) << "and only within one check, 10 frames of scrolling";
    }
    EXPECT_GE(topUps, 5);

    // With every piece gone (as the continue offer leaves it) the next column comes just ahead
    // of the balloon.
    f.game->destroyAll<o_column01>();
    // Ten frames are one full period of the top-up timer, so one check falls among them wherever
    // the timer stood.
    f.hover(10);
    ASSERT_FALSE(list.empty());
    // With an empty list the column is measured from the balloon's x + 50, plus the usual 20,
    // hence 70. The new column may have scrolled up to ten times, and adding 3 undoes only one of
    // these, so the lower bound gives way by 30.
    const double gap = list.last()->x + 3 * 1 - (f.balloon()->x + 70);
    EXPECT_GE(gap, 140 - 30);
    EXPECT_LE(gap, 199);
}

TEST(ObstacleController, ItemsNeedTheirPieceAtLeastFiftyPixelsAheadOfTheBalloon) {
    for (double ahead : {49.0, 50.0}) {
        SCOPED_TRACE(ahead);
        RunFixture f;
        o_ctr_obst& ctr = run(f, 2);
        f.game->destroyAll<o_column01>();
        // Scrolling is stopped so that the piece is still exactly 49 or 50 pixels ahead when the
        // timer fires; one step of 3 would blur the limit.
        runVars(f.g()).objectsSpeed = 0;
        const o_balloon& b = *f.balloon();
        const o_column01& piece = f.game->create<o_sword01>(b.x + ahead, 200);
        fire(f, ctr, o_ctr_obst::kCoins);
        const o_coin01* coin = f.game->first<o_coin01>();
        if (ahead < 50) {
            EXPECT_EQ(coin, nullptr);
            EXPECT_EQ(ctr.alarm[o_ctr_obst::kCoins], 90) << "tried again one period later";
            continue;
        }
        ASSERT_NE(coin, nullptr);
        EXPECT_DOUBLE_EQ(coin->x, piece.x - 35);
        // The coin sits 60 to 80 pixels above or below the piece's own y: with the piece at 200,
        // between 120 and 140 or between 260 and 280.
        const double dy = coin->y - piece.y;
        EXPECT_TRUE((dy >= 60 && dy <= 80) || (dy >= -80 && dy <= -60)) << dy;
        EXPECT_EQ(ctr.coinsCreated, 1);
    }
}

TEST(ObstacleController, TheFourthItemIsAQuestionMarkCoinThenEveryTenth) {
    RunFixture f;
    o_ctr_obst& ctr = run(f, 2);
    runVars(f.g()).objectsSpeed = 0; // everything holds still far ahead of the balloon
    std::string kinds;
    for (int i = 0; i < 21; ++i) {
        // Counts from before the firing show which kind was added, since earlier items stay in the
        // room.
        const int coins = f.game->count<o_coin01>(), marks = f.game->count<o_coin_question_mark>();
        fire(f, ctr, o_ctr_obst::kCoins);
        kinds += f.game->count<o_coin_question_mark>() > marks ? '?'
                 : f.game->count<o_coin01>() > coins           ? 'c'
                                                               : '-';
        // Set after the fifteenth item, the flag is still on when the count reaches 20, where a
        // mark would otherwise come.
        if (i == 14) runVars(f.g()).inQM = 1; // a power-up running at the count of 20 skips that one
    }
    // A mark comes when the count before it is 3 or 10, thus at indexes 3 and 10. Index 20 shows a
    // plain coin because of `inQM`, and a count of 0 gives a plain coin as well.
    EXPECT_EQ(kinds, "ccc?cccccc?cccccccccc");
    EXPECT_EQ(ctr.coinsCreated, 21);
}

TEST(ObstacleController, HeartsAreOfferedAtTheirCountsWhileNoLifeIsHeld) {
    struct Case {
        int obstPassed, lives;
        bool offered;
    };
    // The rows sit on the edges of the ranges: 10 is too early, 11 and 19 are in, 20 is out; 30
    // and 31 are in, 29 and 32 are out. The last row holds a life at a count between 11 and 19, so
    // the life alone refuses the heart.
    const Case cases[] = {{10, 0, false}, {11, 0, true}, {19, 0, true},  {20, 0, false}, {29, 0, false},
                          {30, 0, true},  {31, 0, true}, {32, 0, false}, {46, 0, true},  {15, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("obstPassed " + std::to_string(c.obstPassed) + " lives " + std::to_string(c.lives));
        RunFixture f;
        o_ctr_obst& ctr = run(f, 2);
        runVars(f.g()).obstPassed = c.obstPassed;
        runVars(f.g()).myLives = c.lives;
        fire(f, ctr, o_ctr_obst::kHearts);
        EXPECT_EQ(f.game->count<o_heart01>(), c.offered ? 1 : 0);
        // The timer is re-armed to 90 whether or not a heart was offered.
        EXPECT_EQ(ctr.alarm[o_ctr_obst::kHearts], 90);
    }
}

TEST(ObstacleController, RocketsComeOnlyWhereTheDifficultyAsksForThem) {
    struct Case {
        int level;
        bool rockets;
        int nextLo, nextHi;
    };
    // Arena and Ancient City (difficulty 1) and Outer Space (2); never Desert Town or Mountain Village.
    const Case cases[] = {{1, false, 0, 0}, {4, false, 0, 0}, {2, true, 600, 900}, {5, true, 300, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RunFixture f;
        o_ctr_obst& ctr = run(f, c.level);
        // Read before any frame runs, this is the number of frames until the first firing, which
        // `seenAt` must equal.
        const int first = ctr.alarm[o_ctr_obst::kRockets];
        long seenAt = -1;
        // The first firing comes after 900 frames at the latest, so 905 are enough to show that no
        // rocket comes. The loop stops in the frame a rocket appears, while the re-armed timer is
        // still fresh.
        for (int i = 1; i <= 30 * 30 + 5 && seenAt < 0; ++i) {
            f.hover(1);
            if (f.game->exists<o_rocket>()) seenAt = i;
        }
        if (!c.rockets) {
            EXPECT_EQ(seenAt, -1);
            EXPECT_EQ(ctr.alarm[o_ctr_obst::kRockets], -1) << "the timer stopped for good";
            continue;
        }
        EXPECT_EQ(seenAt, first) << "from the bottom edge when the timer first fires";
        const o_rocket& r = *f.game->first<o_rocket>();
        EXPECT_DOUBLE_EQ(r.hspeed, -3);
        EXPECT_LT(r.vspeed, 0) << "launched";
        EXPECT_GE(ctr.alarm[o_ctr_obst::kRockets], c.nextLo - 1);
        EXPECT_LE(ctr.alarm[o_ctr_obst::kRockets], c.nextHi);
    }
}

TEST(ObstacleController, TheEasyLevelSkipsAboutHalfTheBirdTurnsBetweenMultiplesOfFive) {
    RunFixture f;
    o_ctr_obst& ctr = run(f, 1, 4);
    ctr.oneBirdShown = 1;
    int sent7 = 0, sent10 = 0;
    for (int i = 0; i < 200; ++i) {
        // Birds of the previous turn are cleared so that the count after firing belongs to this
        // turn alone.
        f.game->destroyAll<o_bird>();
        runVars(f.g()).obstPassed = 7;
        fire(f, ctr, o_ctr_obst::kBirds);
        sent7 += f.game->count<o_bird>();
        EXPECT_GE(ctr.alarm[o_ctr_obst::kBirds], 10 * 30 - 1) << "the timer stays armed either way";
        f.game->destroyAll<o_bird>();
        runVars(f.g()).obstPassed = 10;
        fire(f, ctr, o_ctr_obst::kBirds);
        sent10 += f.game->count<o_bird>();
    }
    // With an even chance, 200 turns give about 100 birds with a standard deviation near 7, so
    // these limits lie roughly four deviations out on either side.
    EXPECT_GT(sent7, 70);
    EXPECT_LT(sent7, 130);
    // At 10, a multiple of five, no turn is skipped: 200 firings, 200 birds.
    EXPECT_EQ(sent10, 200);
}

TEST(ObstacleController, FlyingLowCostsTheLevelsPointsAndSendsAnInsect) {
    RunFixture f;
    o_ctr_obst& ctr = run(f, 1);
    runVars(f.g())._score = 5;
    f.balloon()->y = 470;
    fire(f, ctr, o_ctr_obst::kInsects);
    EXPECT_EQ(ctr.insectActive, 1);
    ASSERT_EQ(f.game->count<o_insect>(), 1);
    const o_insect& bug = *f.game->first<o_insect>();
    EXPECT_TRUE(bug.y == 520 || bug.y == 525 || bug.y == 530 || bug.y == f.balloon()->y) << bug.y;
    // One point is lost at this level, from 5 to 4.
    EXPECT_EQ(runVars(f.g())._score, 4);
    // While that insect is out, the timer only waits.
    f.balloon()->y = 470;
    // The balloon is low again, so only the active insect can keep a second one from coming.
    fire(f, ctr, o_ctr_obst::kInsects);
    EXPECT_EQ(f.game->count<o_insect>(), 1);
}

TEST(ObstacleController, ARunningPowerUpHoldsBackTheEndOfTheLevel) {
    RunFixture f;
    o_ctr_obst& ctr = run(f, 1);
    runVars(f.g()).obstPassed = 30;
    runVars(f.g()).inQM = 1;
    fire(f, ctr, o_ctr_obst::kLevelProgress);
    EXPECT_EQ(ctr.alarm[o_ctr_obst::kLevelProgress], 60) << "asks again in 2·R";
    runVars(f.g()).inQM = 0;
    // Exactly the 60 frames just armed: the timer fires in the last of them, now with no power-up
    // running, and is not armed again.
    f.hover(60);
    EXPECT_EQ(ctr.alarm[o_ctr_obst::kLevelProgress], -1)
        << "the closing wave was signalled; the timer is done";
}

TEST(ObstacleController, RingCoinsStayInsideTheHole) {
    RunFixture f;
    o_ctr_obst& ctr = run(f, 4, 21);
    runVars(f.g()).objectsSpeed = 0;
    int placed = 0;
    for (int i = 0; i < 300; ++i) {
        // Both halves of the last ring go with this call, as ring pieces are `o_column01` too; the
        // coin then has a single ring to be placed on.
        f.game->destroyAll<o_column01>();
        f.game->destroyAll<o_coin01>();
        genFireRings(*f.game, 1, 200);
        // The remembered coin position and the count are put back on each pass, so no pass depends
        // on the one before. A count of 1 is neither 3 nor a multiple of ten.
        ctr.prevCoinPosX = ctr.prevCoinPosY = -1;
        ctr.coinsCreated = 1; // no question-mark coin this time
        fire(f, ctr, o_ctr_obst::kCoins);
        if (const o_coin01* c = f.game->first<o_coin01>()) {
            ++placed;
            // Not on the fire: the coin can be taken without touching the ring.
            EXPECT_EQ(f.game->meeting<o_column01>(c->contactShape()), nullptr)
                << "coin at " << c->x << "," << c->y;
        }
    }
    // Some passes may place no coin, and those check nothing; this bound makes sure that most of
    // the 300 did test a position.
    EXPECT_GT(placed, 250);
}
