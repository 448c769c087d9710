// What a column piece does by itself: scroll, bob once play has warmed up, react to the power-ups,
// fade once passed, leave on the left; and the level pieces' own behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/obstacles/passage_list.hpp"
#include "run/pieces/column_pieces.hpp"
#include "run/run_fixture.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// A run of the level where only the pieces a test places move: no obstacle controller, no hits.
void quietRun(RunFixture& f, int level) {
    // The order matters: starting the run brings in the obstacle controller, so the removals have
    // to follow it. With the controller gone no further columns arrive, and with hits off the
    // balloon can meet a piece without ending the run.
    f.bootWithArt(2);
    f.startRun(level);
    f.game->destroyAll<o_ctr_obst>();
    f.game->destroyAll<o_column01>();
    startUpVars(f.g()).hitActive = 0;
}

} // namespace

// The pieces declared from the table keep the game's type names and parents, which the profiles,
// traces, dumps and parent queries rely on.
TEST(ColumnPiece, TableTypesKeepTheirNamesAndParents) {
    struct Case {
        const engine::TypeInfo* type;
        const char* name;
        const char* parent;
    };
    // The parents are not all o_column01: o_arenaSword02 hangs under o_arenaSword01, and spears
    // and rings have a parent of their own. The isA check below therefore has to hold through the
    // whole chain and not just one step up.
    for (const Case& c : {Case{o_sword01::staticType(), "o_sword01", "o_column01"},
                          Case{o_sword02::staticType(), "o_sword02", "o_column01"},
                          Case{o_arenaSword01::staticType(), "o_arenaSword01", "o_column01"},
                          Case{o_arenaSword02::staticType(), "o_arenaSword02", "o_arenaSword01"},
                          Case{o_spear01::staticType(), "o_spear01", "o_spearParent"},
                          Case{o_spear02::staticType(), "o_spear02", "o_spearParent"},
                          Case{o_fireRing01::staticType(), "o_fireRing01", "o_fireRing"},
                          Case{o_fireRing02::staticType(), "o_fireRing02", "o_fireRing"},
                          Case{o_lasersword01::staticType(), "o_lasersword01", "o_column01"},
                          Case{o_lasersword02::staticType(), "o_lasersword02", "o_column01"}}) {
        EXPECT_STREQ(c.type->name, c.name);
        // Stops here if there is no parent, since the next line reads its name.
        ASSERT_NE(c.type->parent, nullptr) << c.name;
        EXPECT_STREQ(c.type->parent->name, c.parent) << c.name;
        EXPECT_TRUE(c.type->isA(o_column01::staticType())) << c.name;
    }
}

TEST(ColumnPiece, BobsOnlyOncePlayHasWarmedUpAndThenSwingsFiveEachWay) {
    RunFixture f;
    quietRun(f, 1);
    o_column01& top = f.game->create<o_sword01>(300, 80);
    o_column01& bottom = f.game->create<o_sword02>(300, 440);
    // Three passed obstacles is the last count without bobbing; the fourth, set further down,
    // starts it. Both sides of the limit are tested on the same pair of pieces.
    runVars(f.g()).obstPassed = 3;
    f.hover(20);
    EXPECT_DOUBLE_EQ(top.y, 80);
    EXPECT_DOUBLE_EQ(bottom.y, 440);

    runVars(f.g()).obstPassed = 4;
    // Both extremes start from the resting height of 80 and widen as the frames go by.
    double lo = top.y, hi = top.y;
    for (int i = 0; i < 60; ++i) {
        f.hover(1);
        lo = std::min(lo, top.y), hi = std::max(hi, top.y);
        // The pieces start at 80 and 440, so the gap the balloon flies through must stay 360 in
        // every frame.
        EXPECT_DOUBLE_EQ(bottom.y - top.y, 360) << "both pieces swing in step";
        EXPECT_LE(std::fabs(top.vspeed), 0.8);
    }
    // A piece moves at most 0.8 in a frame, so it can turn up to one step away from the exact
    // bound of 75 or 85. The tolerance is just over that step.
    EXPECT_NEAR(lo, 75, 0.81);
    EXPECT_NEAR(hi, 85, 0.81);
    // 20 frames before the bobbing and 60 during it, at 3 pixels each, take x from 300 to 60.
    EXPECT_DOUBLE_EQ(top.x, 300 - 3 * 80) << "scrolling at the game's speed all along";
}

TEST(ColumnPiece, PowerUpsScaleAndSpeedBothPiecesOfAColumnAlike) {
    struct Case {
        int level, effect;
        double xscale, yscale, hspeed;
    };
    // Effect 1 depends on the level: on level 1 it shortens pieces to 0.6 and leaves their width,
    // on level 4 it enlarges them to 1.2 both ways. Effect 3 changes only the speed, from -3 to
    // -4. Effect 0 is the plain case to compare with.
    const Case cases[] = {{1, 1, 1, 0.6, -3}, {4, 1, 1.2, 1.2, -3}, {2, 3, 1, 1, -4}, {2, 0, 1, 1, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " effect " + std::to_string(c.effect));
        RunFixture f;
        quietRun(f, c.level);
        genColumns(*f.game, 1, 300);
        runVars(f.g()).QM_effect = c.effect;
        f.frames(5);
        // The set compares exact values, so even a tiny drift between the two pieces would give it
        // a second entry.
        std::set<double> xs;
        f.game->forEach<o_column01>([&](o_column01& p) {
            EXPECT_DOUBLE_EQ(p.xscale, c.xscale);
            EXPECT_DOUBLE_EQ(p.yscale, c.yscale);
            EXPECT_DOUBLE_EQ(p.hspeed, c.hspeed);
            xs.insert(p.x);
        });
        EXPECT_EQ(xs.size(), 1u) << "the pieces keep one x, so setPassed still finds both";
    }
}

TEST(ColumnPiece, APassedPieceDimsAtOnceThenEveryTwoHundredFrames) {
    RunFixture f;
    quietRun(f, 2);
    // Without scrolling the piece stays at 460 for the more than 600 frames this test runs, so it
    // cannot leave the room before the fading has been measured.
    runVars(f.g()).objectsSpeed = 0;
    o_column01& p = f.game->create<o_arenaSword01>(460, 80);
    p.passed = 1;
    f.hover(1);
    EXPECT_DOUBLE_EQ(p.alpha, 1); // the fade timer fires in the next frame
    f.hover(1);
    EXPECT_NEAR(p.alpha, 0.98, 1e-9);
    // The first dimming came in the frame before, so 199 more frames must change nothing and the
    // 200th brings 0.96.
    f.hover(199);
    EXPECT_NEAR(p.alpha, 0.98, 1e-9);
    f.hover(1);
    EXPECT_NEAR(p.alpha, 0.96, 1e-9);
    // It never goes below 0.
    p.alpha = 0.01;
    // Long enough for two more fades. A step is 0.02, which would take 0.01 to -0.01, so the piece
    // has to keep the value it has.
    f.hover(400);
    EXPECT_DOUBLE_EQ(p.alpha, 0.01);
}

TEST(ColumnPiece, OnlyLeavingOnTheLeftEndsAPiece) {
    RunFixture f;
    quietRun(f, 1);
    // Ids are kept instead of references because one of the pieces is destroyed during the test,
    // and find then answers with null.
    const engine::InstanceId beyond = f.game->create<o_sword02>(700, 450).id(); // outside, as new pieces are
    const engine::InstanceId leaving = f.game->create<o_sword02>(20, 450).id();
    f.frames(2);
    EXPECT_NE(f.game->find(beyond), nullptr);
    // After 22 frames at 3 pixels the pieces have moved 66: from 20 to -46, and from 700 to 634,
    // which is still on the right of the room.
    f.frames(20);
    EXPECT_EQ(f.game->find(leaving), nullptr) << "wholly past the left edge";
    EXPECT_EQ(runVars(f.g()).obst->size(), 1u) << "and out of the passage list";
    EXPECT_NE(f.game->find(beyond), nullptr);
}

TEST(ColumnPiece, SpearsStartMovingTheirImageWithTheBobbing) {
    RunFixture f;
    quietRun(f, 3);
    o_column01& spear = f.game->create<o_spear01>(400, 80);
    f.frames(5);
    EXPECT_DOUBLE_EQ(spear.animSpeed, 0);
    // The same count of four that starts the bobbing also starts the animation.
    runVars(f.g()).obstPassed = 4;
    f.frames(1);
    EXPECT_DOUBLE_EQ(spear.animSpeed, 0.15);
}

TEST(ColumnPiece, LightsabersTakeTheTableColourAndHumOncePassed) {
    for (int blue : {0, 1}) {
        RunFixture f;
        quietRun(f, 5);
        // Has to be set before the pieces are created, since they choose their sprite at creation;
        // the names are checked before any frame runs.
        levelTableVars(f.g()).useBlueSword = blue;
        o_column01& top = f.game->create<o_lasersword01>(400, 80);
        o_column01& bottom = f.game->create<o_lasersword02>(400, 440);
        ASSERT_NE(top.sprite, nullptr);
        EXPECT_EQ(top.sprite->name, blue ? "spr_laserDown01" : "spr_laserDown02");
        EXPECT_EQ(bottom.sprite->name, blue ? "spr_laserUp01" : "spr_laserUp02");
        f.frames(3);
        EXPECT_DOUBLE_EQ(top.animSpeed, 0);
        // One call marks both pieces, as it goes by x and they share it. The current top.x is used
        // because the pieces have scrolled since they were placed at 400.
        setPassed(*f.game, top.x);
        f.frames(1);
        EXPECT_DOUBLE_EQ(top.animSpeed, 0.2);
        EXPECT_DOUBLE_EQ(bottom.animSpeed, 0.2);
    }
}

TEST(FireRing, FlickersBetweenItsBoundsCoversTheBalloonOncePassedAndHidesInTheExtraStage) {
    RunFixture f;
    quietRun(f, 4);
    runVars(f.g()).objectsSpeed = -0.5; // slow, so the ring flickers a while before and after the balloon
    o_balloon& b = *f.balloon();
    o_column01& ring = f.game->create<o_fireRing01>(b.x + 60, 300);
    f.game->create<o_fireRing02>(b.x + 60, 300);
    EXPECT_DOUBLE_EQ(ring.alpha, 0.8);
    EXPECT_DOUBLE_EQ(ring.animSpeed, 0.3);
    std::set<double> seen;
    bool covered = false;
    // At half a pixel a frame the ring needs 120 of these frames to cover the 60 pixels to the
    // balloon, and ends about 90 pixels beyond it. Both sides get enough frames to see the
    // flicker.
    for (int i = 0; i < 300; ++i) {
        f.hover(1);
        ASSERT_TRUE(ring.alive());
        // Rounded to one decimal so that small floating-point errors do not hide the 0.6 and 1.0
        // looked up afterwards.
        seen.insert(std::round(ring.alpha * 10) / 10);
        EXPECT_GE(ring.alpha, 0.6 - 1e-9);
        EXPECT_LE(ring.alpha, 1 + 1e-9);
        // The change of depth need not come in the very frame the ring's x falls behind the
        // balloon's, so it is enough that it happens at some point.
        if (ring.x < b.x) {
            covered = covered || ring.depth < b.depth;
        } else {
            EXPECT_GT(ring.depth, b.depth) << "behind the balloon until it is through";
        }
    }
    EXPECT_TRUE(seen.count(0.6) && seen.count(1.0)) << "the flicker reaches both bounds";
    EXPECT_TRUE(covered);

    // A fresh ring in the extra stage is invisible and stops flickering; afterwards it flickers again.
    o_column01& late = f.game->create<o_fireRing01>(300, 300);
    f.game->first<o_ctr_extraStage>()->inExtraLevel = 1;
    f.hover(1);
    EXPECT_FALSE(late.visible);
    EXPECT_DOUBLE_EQ(late.alpha, 0);
    // Alarm 1 drives the flicker, and -1 means it is off. Leaving the extra stage must set it
    // again, or the ring would stay still.
    EXPECT_EQ(late.alarm[1], -1);
    f.game->first<o_ctr_extraStage>()->inExtraLevel = 0;
    f.hover(1);
    EXPECT_EQ(late.alarm[1], 20);
}

TEST(ColumnPiece, GameOverFreezesEveryPieceInPlace) {
    RunFixture f;
    quietRun(f, 1);
    o_column01& p = f.game->create<o_sword02>(300, 450);
    // Past the warm-up count, so the piece is really bobbing before the run ends.
    runVars(f.g()).obstPassed = 5;
    f.frames(2);
    runVars(f.g()).isGameOver = 1;
    p.hspeed = 0; // the game-over sequence stops them
    p.vspeed = 0;
    const double x = p.x, y = p.y;
    // With the speeds at zero, any movement in these frames would mean the piece had set its own
    // speed again after game over.
    f.frames(30);
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
}
