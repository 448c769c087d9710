// The column pieces' real sprites against the balloon's: every opening the generators can make is
// passable where the drawings touch (also for the small balloon, and straight through at full
// rising or sinking speed),
// items placed beside a piece lie inside its opening, the "shorter" power-up widens the way,
// bottom pieces keep reaching the bottom edge, and nothing queues up beyond the right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/obstacles/o_ctr_obst.hpp"
#include "run/obstacles/piece_types.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// The narrowest opening the generators make on each level (endless mode only follows the last
// level, and its narrowest, 294, is wider than Outer Space's 290). Rings have one fixed hole.
int narrowestGap(int level) {
    switch (level) {
    case 1:
        return 350;
    case 5:
        return 290;
    default:
        return 330;
    }
}

// One frame of a crossing: where the drawings of the balloon and the two pieces stood, and whether
// a contact would count (the balloon lets a piece more than 10 px behind it go).
struct Moment {
    engine::ContactShape balloon, top, bottom;
    bool counts = false;
};

// One column (or ring) scrolls past a balloon that flies as `held` says, with hits off so the
// crossing runs its whole way.
std::vector<Moment> crossing(int level, bool held, bool small, bool shorter, bool rain) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(level);
    Game& game = *f.game;
    game.destroyAll<o_ctr_obst>();
    game.destroyAll<o_column01>();
    RunVars& g = runVars(f.g());
    startUpVars(f.g()).hitActive = 0;
    g.QM_effect = small ? 6 : shorter ? 1 : 0;
    if (rain) game.first<o_ctr_weather>()->rainOn = 1;
    o_balloon& b = *f.balloon();
    b.y = held ? 150 : 450; // room to sink or rise through a whole crossing
    const PiecePair types = resolvePieceTypes(g.currLevel);
    const double px = b.x + 90, py = level == kMountainVillage ? 300 : 80;
    o_column01& top = types.top->create(game, px, py);
    o_column01& bottom =
        types.bottom->create(game, px, level == kMountainVillage ? py : py + narrowestGap(level));
    if (held) f.frames(12, true); // up to full sinking speed first
    std::vector<Moment> out;
    for (int i = 0; i < 120 && top.x + 10 >= b.x - 40; ++i) {
        f.frames(1, held);
        out.push_back({b.contactShape(), top.contactShape(), bottom.contactShape(), top.x + 10 >= b.x});
    }
    return out;
}

// The way through: the start heights (as offsets from the one flown) from which the same flight
// crosses without the balloon's drawing meeting either piece's where a contact would count. Its
// size is the room to spare; a column that can be flown straight through has some.
struct Way {
    int from = 0, to = -1; // offsets, whole pixels; empty when to < from
    int size() const { return std::max(0, to - from + 1); }
};
Way wayThrough(const std::vector<Moment>& flight) {
    Way w;
    int run = 0;
    for (int d = -450; d <= 450; ++d) {
        bool clear = true;
        for (const Moment& m : flight) {
            if (!m.counts) continue;
            engine::ContactShape b = m.balloon;
            b.y += d;
            // Through the opening, not over the top of a ring or under it.
            const engine::Rect bb = b.bounds(), tb = m.top.bounds();
            const bool beside = bb.left < tb.right && tb.left < bb.right;
            if (beside && (bb.top < tb.top || bb.bottom > m.bottom.bounds().bottom)) {
                clear = false;
                break;
            }
            if (b.touches(m.top) || b.touches(m.bottom)) {
                clear = false;
                break;
            }
        }
        run = clear ? run + 1 : 0;
        if (run > w.size()) w = {d - run + 1, d};
    }
    return w;
}

std::string label(int level) {
    return "level " + std::to_string(level);
}

} // namespace

// The passages through the narrowest openings, for the drawings as they touch: rising or sinking
// at full speed (and at the rain's speed where it rains), with either balloon, there is a height
// that crosses unharmed, with room to spare.
TEST(ColumnGeometry, EveryOpeningCanBeFlownStraightThrough) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(label(level));
        for (bool small : {false, true}) {
            SCOPED_TRACE(small ? "small balloon" : "normal balloon");
            EXPECT_GE(wayThrough(crossing(level, false, small, false, false)).size(), 10)
                << "rising at full speed";
            EXPECT_GE(wayThrough(crossing(level, true, small, false, false)).size(), 10)
                << "sinking at full speed";
            if (level == 3 || level == 4) {
                EXPECT_GE(wayThrough(crossing(level, true, small, false, true)).size(), 10)
                    << "sinking at the rain's speed";
            }
        }
    }
}

TEST(ColumnGeometry, TheShorterPowerUpWidensTheWayThrough) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(label(level));
        const Way plain = wayThrough(crossing(level, false, false, false, false));
        const Way shorter = wayThrough(crossing(level, false, false, true, false));
        EXPECT_GT(shorter.size(), plain.size()) << "more room to spare";
    }
}

TEST(ColumnGeometry, ItemsBesideAPieceLieInsideItsOpening) {
    // Items go 35 px before the piece and 60 to 80 px (40 to 60 in a ring) from its reference point
    // into the opening: below a top piece or above a bottom piece.
    RunFixture f;
    f.bootWithArt();
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(label(level));
        f.startRun(level);
        Game& game = *f.game;
        game.destroyAll<o_ctr_obst>();
        game.destroyAll<o_column01>();
        const PiecePair types = resolvePieceTypes(runVars(f.g()).currLevel);
        const bool ring = level == kMountainVillage;
        const double py = ring ? 300 : 80;
        const o_column01& top = types.top->create(game, 300, py);
        const o_column01& bottom = types.bottom->create(game, 300, ring ? py : py + narrowestGap(level));
        const double openTop = top.bbox().bottom, openBottom = bottom.bbox().top;
        const int dyLo = ring ? 40 : 60, dyHi = ring ? 60 : 80;
        for (const char* item : {"spr_coin01", "spr_coinQM", "spr_heart01"}) {
            engine::Sprite s = game.sprite(item);
            if (!s) {
                EXPECT_STRNE(item, "spr_coin01") << "the coin must exist";
                continue;
            }
            for (int dy : {dyLo, dyHi}) {
                const double belowTop = top.y + dy, aboveBottom = bottom.y - dy;
                EXPECT_GT(belowTop + s->mask.top - s->originY, openTop) << item << " " << dy;
                EXPECT_LT(belowTop + s->mask.bottom - s->originY, openBottom) << item << " " << dy;
                EXPECT_GT(aboveBottom + s->mask.top - s->originY, openTop) << item << " " << dy;
                EXPECT_LT(aboveBottom + s->mask.bottom - s->originY, openBottom) << item << " " << dy;
            }
        }
    }
}

TEST(ColumnGeometry, BottomPiecesReachTheBottomEdgeEvenWhenShorter) {
    for (int level : {1, 2, 3, 5}) {
        SCOPED_TRACE(label(level));
        RunFixture f;
        f.bootWithArt();
        f.startRun(level);
        Game& game = *f.game;
        const PiecePair types = resolvePieceTypes(runVars(f.g()).currLevel);
        // The highest a bottom piece ever stands: the highest top piece, the narrowest opening,
        // at the top of its swing.
        o_column01& bottom = types.bottom->create(game, 300, 60 + narrowestGap(level) - 5);
        o_column01& top = types.top->create(game, 300, 99 + 5);
        runVars(f.g()).QM_effect = 1;
        f.hover(1);
        EXPECT_DOUBLE_EQ(bottom.yscale, 0.6);
        EXPECT_GE(bottom.bbox().bottom, game.roomHeight());
        EXPECT_LE(top.bbox().top, 0) << "and top pieces still hang from above the room";
    }
}

TEST(ColumnGeometry, NothingQueuesUpBeyondTheRightEdge) {
    for (int level = 1; level <= 5; ++level) {
        for (int effect : {0, 1}) {
            SCOPED_TRACE(label(level) + (effect ? " shorter" : ""));
            RunFixture f;
            f.bootWithArt(static_cast<std::uint64_t>(level));
            f.startRun(level);
            startUpVars(f.g()).hitActive = 0;
            runVars(f.g()).QM_effect = effect;
            runVars(f.g()).currLevel->obstForLevel = 1000; // the closing wave would stop the columns
            int most = 0, created = 0;
            for (int i = 0; i < 2400; ++i) {
                runVars(f.g()).QM_effect = effect; // the power-up controller would end it; hold it on
                f.hover(1);
                if (i < 400) continue; // the first columns are laid out far beyond the edge
                int beyond = 0;
                f.game->forEach<o_column01>([&](o_column01& p) { beyond += p.x > f.game->roomWidth(); });
                most = std::max(most, beyond);
            }
            f.game->forEach<o_column01>([&](o_column01&) { ++created; });
            EXPECT_LE(most, 2) << "at most one column or ring (two pieces) waits beyond the edge";
            EXPECT_GE(created, 4) << "and columns keep coming";
            EXPECT_GE(runVars(f.g()).obstPassed, 15);
        }
    }
}
