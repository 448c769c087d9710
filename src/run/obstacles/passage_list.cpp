#include "run/obstacles/passage_list.hpp"

#include <algorithm>

#include "run/o_balloon.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/obstacles/piece_types.hpp"
#include "run/pieces/o_column01.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/o_Level.hpp"

namespace game {

// --- The list ----------------------------------------------------------------------------------

void PassageList::add(o_column01& piece) {
    entries_.push_back(&piece);
}

void PassageList::remove(const o_column01& piece) {
    auto it = std::find(entries_.begin(), entries_.end(), &piece);
    if (it != entries_.end()) entries_.erase(it);
}

bool PassageList::allPassed() const {
    for (const o_column01* p : entries_)
        if (p->passed != 1) return false;
    return true;
}

void PassageList::setPassed(double x) {
    for (o_column01* p : entries_)
        if (p->x == x) p->passed = 1;
}

bool allPassed(Game& game) {
    return game.state().obst ? game.state().obst->allPassed() : true;
}

void setPassed(Game& game, double x) {
    if (game.state().obst) game.state().obst->setPassed(x);
}

double PosLastObst(Game& game) {
    const GlobalState& g = game.state();
    if (g.obst && !g.obst->empty()) return g.obst->last()->x;
    if (const o_balloon* b = game.first<o_balloon>()) return b->x + 50;
    return game.roomWidth();
}

// --- Generation --------------------------------------------------------------------------------

namespace {

// An integer drawn uniformly from [from, to); just `from` when the range is empty (in endless
// mode both horizontal bounds end up at their floor of 90).
int drawInRange(Game& game, int from, int to) {
    return game.random().integer(from, std::max(from, to - 1));
}

// The level's shift of the gap bounds: easier levels get wider gaps and openings.
struct GapShift {
    int xFrom, xTo, yFrom, yTo;
};
GapShift shiftFor(int difficulty) {
    switch (difficulty) {
    case 0:
        return {20, 60, 20, 40};
    case 2:
        return {-5, -5, -40, -25};
    default:
        return {0, 0, 0, 0};
    }
}

PiecePair pieceTypes(Game& game) {
    if (const o_ctr_obst* ctr = game.first<o_ctr_obst>(); ctr && ctr->objSwordDown && ctr->objSwordUp)
        return {ctr->objSwordDown, ctr->objSwordUp};
    return resolvePieceTypes(game.state().currLevel);
}

// Endless mode narrows gaps and openings each time a column is made at a new multiple of 8 passed
// obstacles, at most nine times in a run.
void narrowInEndlessMode(GlobalState& g) {
    if (g.gapReduced <= 8 && g.obstPassed > 0 && g.obstPassed % 8 == 0 && g.gapAtObst != g.obstPassed) {
        g.gapAtObst = g.obstPassed;
        g.yGapFrom = std::max(g.yGapFrom - 4, g.yGapFromMin);
        g.xGapFrom = std::max(g.xGapFrom - 15, g.xGapFromMin);
        g.xGapTo = std::max(g.xGapTo - 15, g.xGapFromMin);
        ++g.gapReduced;
    }
}

} // namespace

void genColumns(Game& game, int count, double xStart) {
    GlobalState& g = game.state();
    if (levelProfile(g.lastBackground).rings) {
        genFireRings(game, count, xStart);
        return;
    }
    const PiecePair types = pieceTypes(game);
    double xPrev = xStart;
    for (int i = 0; i < count; ++i) {
        const bool endless = g.inEndlessMode != 0;
        const GapShift s =
            endless ? GapShift{0, 0, 0, 0} : shiftFor(g.currLevel ? g.currLevel->difficulty : 1);
        const int xGap = drawInRange(game, g.xGapFrom + s.xFrom, g.xGapTo + s.xTo);
        o_column01& top = types.top->create(game, xPrev + xGap, 20 + game.random().integer(40, 79));
        xPrev = top.x;
        const double topX = top.x, topY = top.y; // the piece could be gone after more creations
        if (endless) narrowInEndlessMode(g);
        const int yGap = drawInRange(game, g.yGapFrom + s.yFrom, g.yGapTo + s.yTo);
        types.bottom->create(game, topX, topY + yGap);
    }
}

void genFireRings(Game& game, int count, double xStart) {
    const PiecePair types = pieceTypes(game);
    const double h = game.roomHeight();
    double xPrev = xStart;
    for (int i = 0; i < count; ++i) {
        const int xGap = game.random().integer(120, 179);
        const double y = h / 2.5 + game.random().integer(0, 160);
        o_column01& top = types.top->create(game, xPrev + xGap, y);
        xPrev = top.x;
        types.bottom->create(game, xPrev, y);
    }
}

} // namespace game
