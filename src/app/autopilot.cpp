#include "app/autopilot.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/hazards/o_rocket.hpp"
#include "run/o_balloon.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "screens/panels/o_continue.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "screens/panels/o_restart.hpp"
#include "screens/title/o_start_btn.hpp"
#include "startup/game.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/power_up.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace app {

namespace {

using engine::InputEvent;

constexpr int kHorizon = 45;      // frames looked ahead
constexpr double kLowZone = 455;  // flying lower sends insects (the game's line is 460)
constexpr double kEdgeMargin = 6; // keep this far inside the room

// What lies in the balloon's column of air in one future frame: the heights it must not enter,
// and the pickups it could take there.
struct Blocked {
    double top, bottom; // the mover's box, without the margin
    double margin;      // how much room to keep around it
    bool tight;         // overlaps the balloon's column of air even without the margin
};
struct Pickup {
    double top, bottom;
    std::size_t index; // which pickup, so each counts once per plan
};
constexpr double kPickupReward = 150; // far below any danger: safety always comes first
// A remove-birds coin clears the sky of the closing wave: worth a longer way, never a risk.
constexpr double kClearSkyReward = 3000;
constexpr std::size_t kMaxPickups = 64;
constexpr double kHitCost = 1e6; // a plan that meets something costs at least this

struct Plan {
    int releaseFirst = 0;    // frames released before the hold
    int holdFor = 0;         // frames held
    int period = 0;          // > 0: after the first hold, hold `holdFor` of every `period` frames
    bool held(int t) const { // t from 1
        if (t <= releaseFirst) return false;
        const int u = t - releaseFirst - 1;
        if (period > 0) return u % period < holdFor;
        return u < holdFor;
    }
};

// The candidate hold patterns: hold now for k frames; wait, then hold a while; or keep tapping
// in a rhythm, which hovers with little swing (for narrow gaps between hazards).
const std::vector<Plan>& plans() {
    static const std::vector<Plan> all = [] {
        std::vector<Plan> p;
        for (int k : {0, 1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 26, 34, kHorizon})
            p.push_back({0, k, 0});
        for (int r : {2, 4, 7, 10, 14, 20})
            for (int h : {3, 6, 10, 16, kHorizon})
                p.push_back({r, h, 0});
        for (int r : {0, 2, 5})
            for (auto [h, per] : {std::pair{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 8}, {6, 9}, {2, 3}, {4, 5}})
                p.push_back({r, h, per});
        return p;
    }();
    return all;
}

// The balloon's own rules of motion, as its step and release timer apply them.
struct BalloonMotion {
    double rise, cap, increment;
};
struct BalloonModel {
    double y, vspeed;
    int releaseTimer; // frames until the release timer fires, −1 = off

    void frame(bool held, const BalloonMotion& motion) {
        if (releaseTimer > 0 && --releaseTimer == 0) {
            releaseTimer = -1;
            vspeed = motion.rise;
        }
        if (held) {
            if (vspeed < motion.cap) vspeed += motion.increment;
            releaseTimer = 3;
        }
        y += vspeed;
    }
};

// What the plans are weighed against: the balloon now and, per future frame t (1 to kHorizon),
// what lies in its column of air. Per-frame lists are flat, frame t's entries from at[t] to at[t + 1].
struct Sky {
    BalloonModel now;
    BalloonMotion motion;
    double offTop, offBottom; // the balloon's box edges from its y
    double roomH;
    std::array<double, kHorizon + 1> aim;
    std::vector<Blocked> blocked;
    std::array<std::size_t, kHorizon + 2> blockedAt;
    std::vector<Pickup> reachable;
    std::array<std::size_t, kHorizon + 2> reachableAt;
    std::vector<double> rewards; // per pickup
    bool rings = false;          // Mountain Village: insects come at a balloon high above a ring
    double aboveRing = 0;
    std::vector<std::pair<double, double>> ringAt; // ring centres (dx, y), kRingsPer a frame
    std::size_t ringsPer = 0;
};

const std::array<double, kHorizon + 1>& lateWeights() {
    static const std::array<double, kHorizon + 1> late = [] {
        std::array<double, kHorizon + 1> l{};
        for (int t = 1; t <= kHorizon; ++t)
            l[static_cast<std::size_t>(t)] =
                2.0 - static_cast<double>(t) / kHorizon; // sooner trouble weighs more
        return l;
    }();
    return late;
}

// Four plans are weighed side by side, one in each lane of a vector, frame by frame: the same
// sums in the same order as one at a time, so the same costs to the last bit (no fused
// multiply-add is allowed into the vector code). Built for the wider vectors where the processor
// has them, in halves elsewhere.
#if defined(__GNUC__)
// The vectors never cross into other files: how they would be passed between them is no concern.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using Lanes = double __attribute__((vector_size(32)));
// Whether the weighing is built twice, for processors with and without the wider vectors.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define OVRA_AUTOPILOT_WIDE 1
#else
#define OVRA_AUTOPILOT_WIDE 0
#endif
using LaneMask = decltype(Lanes{} < Lanes{});
using PlanBits = unsigned long long __attribute__((vector_size(32)));
constexpr std::size_t kLanes = 4;

// Always inlined: the vector code is built twice, for two processors, and a call between the
// two builds would not agree on how the vectors are passed.
[[gnu::always_inline]] inline Lanes lanes(double v) {
    return Lanes{v, v, v, v};
}
// `m ? a : b` lane by lane.
[[gnu::always_inline]] inline Lanes pick(LaneMask m, Lanes a, Lanes b) {
#if defined(__GNUC__) && !defined(__clang__)
    return m ? a : b;
#else
    return (Lanes)(((LaneMask)a & m) | ((LaneMask)b & ~m));
#endif
}

// Each plan's hold pattern, frame t's hold in bit 64 − t (frame 1 the sign bit, so that a shift
// brings each frame's to the sign in turn), four plans to a vector (the last vector's spare lanes
// hold nothing and are left out of the choice). Plain numbers, read into vectors as they are
// used: memory need not be aligned for them.
constexpr std::size_t kMaxVectors = 32;
static_assert(kHorizon < 64);
struct PlanLanes {
    std::array<std::array<unsigned long long, kLanes>, kMaxVectors> held{};
    std::size_t vectors = 0;
};
const PlanLanes& planLanes() {
    static const PlanLanes all = [] {
        PlanLanes pl;
        const std::vector<Plan>& p = plans();
        pl.vectors = (p.size() + kLanes - 1) / kLanes;
        for (std::size_t i = 0; i < p.size(); ++i) {
            unsigned long long bits = 0;
            for (int t = 1; t <= kHorizon; ++t)
                if (p[i].held(t)) bits |= 1ULL << (64 - t);
            pl.held[i / kLanes][i % kLanes] = bits;
        }
        return pl;
    }();
    return all;
}

// Per future frame, what a plan may meet there, each number in all four lanes: heights it must
// keep out of (an open interval of the balloon's box edges), pickups it may take. Kept in lists
// that promise no more than a double's alignment.
using LanesInList = double __attribute__((vector_size(32), aligned(8)));
using MaskInList = std::remove_cvref_t<decltype(LaneMask{}[0])> __attribute__((vector_size(32), aligned(8)));
struct ForbiddenLanes {
    LanesInList above, below;
};
struct PickupLanes {
    LanesInList top, bottom, reward;
    MaskInList bit; // which pickup, so each counts once per plan
};

// Weighs every plan against the sky, keeping a margin around everything or against the bare
// boxes, and returns the cheapest (the first listed among equals) with its cost. Four plans fly
// all their frames together, until each has met something. `Wide` is the build for processors
// with the wider vectors, where a lane's sign bits can be read at once.
template <bool Wide, bool Rings>
[[gnu::always_inline]] inline std::size_t weighWith(const Sky& sky, bool withMargins, double& bestCost) {
    // Per future frame: the heights it forbids, the pickups within reach, and what meeting
    // something, flying low and straying from the opening cost there.
    static thread_local std::vector<ForbiddenLanes> forbidden;
    static thread_local std::vector<PickupLanes> reachable;
    std::array<std::size_t, kHorizon + 2> forbiddenAt{};
    std::array<const ForbiddenLanes*, kHorizon + 2> forbiddenEnd{}; // frame t's end at [t]
    std::array<const PickupLanes*, kHorizon + 2> reachableEnd{};
    std::array<Lanes, kHorizon + 1> hitCost{}, lowCost{}, aim{};
    const std::array<double, kHorizon + 1>& lateAt = lateWeights();
    forbidden.clear();
    reachable.clear();
    for (std::size_t t = 1; t <= kHorizon; ++t) {
        forbiddenAt[t] = forbidden.size();
        for (std::size_t k = sky.blockedAt[t]; k < sky.blockedAt[t + 1]; ++k) {
            const Blocked& b = sky.blocked[k];
            const double margin = withMargins ? b.margin : 0;
            if (withMargins || b.tight)
                forbidden.push_back({lanes(b.top - margin), lanes(b.bottom + margin)});
        }
        for (std::size_t k = sky.reachableAt[t]; k < sky.reachableAt[t + 1]; ++k) {
            const Pickup& p = sky.reachable[k];
            reachable.push_back({lanes(p.top), lanes(p.bottom), lanes(sky.rewards[p.index] * lateAt[t]),
                                 LaneMask{} + static_cast<long long>(std::uint64_t{1} << p.index)});
        }
        hitCost[t] = lanes(kHitCost * lateAt[t] * (kHorizon - static_cast<int>(t) + 1));
        lowCost[t] = lanes(3000 * lateAt[t]);
        aim[t] = lanes(sky.aim[t]);
    }
    forbiddenAt[kHorizon + 1] = forbidden.size();
    for (std::size_t t = 1; t <= kHorizon; ++t) {
        forbiddenEnd[t] = forbidden.data() + forbiddenAt[t + 1];
        reachableEnd[t] = reachable.data() + (sky.reachableAt[t + 1] - sky.reachableAt[1]);
    }

    const Lanes rise = lanes(sky.motion.rise), cap = lanes(sky.motion.cap),
                increment = lanes(sky.motion.increment);
    const Lanes offTop = lanes(sky.offTop), offBottom = lanes(sky.offBottom);
    const Lanes topLimit = lanes(kEdgeMargin), bottomLimit = lanes(sky.roomH - kEdgeMargin);
    const Lanes lowZone = lanes(kLowZone), zero = lanes(0);
    const Lanes aboveRing = lanes(sky.aboveRing), far = lanes(1e17), aimWeight = lanes(0.05);
    const LaneMask magnitude = LaneMask{} + 0x7fffffffffffffffLL; // all but the sign
    // The release timer running now fires in the frame it runs out, unless a hold came first.
    const int runsOut = sky.now.releaseTimer;
    const bool timerFires = runsOut >= 1 && runsOut <= kHorizon;
    const PlanBits beforeRunOut = PlanBits{} + (timerFires && runsOut > 1 ? ~0ULL << (65 - runsOut) : 0);
    const PlanBits runOutBit = PlanBits{} + (timerFires ? 1ULL << (64 - runsOut) : 0);
    const PlanLanes& pl = planLanes();
    std::array<Lanes, kMaxVectors> costs;
    for (std::size_t j = 0; j < pl.vectors; ++j) {
        const std::array<unsigned long long, kLanes>& bits = pl.held[j];
        PlanBits held = PlanBits{bits[0], bits[1], bits[2], bits[3]};
        // A hold starts the release timer again at 3 frames: it fires in frame t when frame t − 3
        // was held and the two after it were not (see BalloonModel::frame).
        PlanBits fires = (held >> 3) & ~(held >> 2) & ~(held >> 1);
        fires |= (PlanBits)((held & beforeRunOut) == 0) & runOutBit;
        LaneMask taken{};                       // the pickups each plan has taken, a bit each
        LaneMask flying = lanes(0) == lanes(0); // lanes whose plan has met nothing yet
        Lanes y = lanes(sky.now.y), v = lanes(sky.now.vspeed);
        // A lane's cost runs on after its plan has met something (the sums of other lanes go
        // the same way either way); what it cost then is kept aside.
        Lanes c = zero, met = zero;
        const ForbiddenLanes* f = forbidden.data();
        const PickupLanes* r = reachable.data();
        for (std::size_t t = 1; t <= kHorizon; ++t) {
            // The balloon's step: this frame's bits at the sign.
            v = pick((LaneMask)fires < LaneMask{}, rise, v);
            v = pick(((LaneMask)held < LaneMask{}) & (v < cap), v + increment, v);
            fires <<= 1, held <<= 1;
            y += v;

            const Lanes top = y + offTop, bottom = y + offBottom;
            LaneMask hit = (top < topLimit) | (bottom > bottomLimit);
            for (const ForbiddenLanes* end = forbiddenEnd[t]; f != end; ++f)
                hit |= (top < f->below) & (f->above < bottom);
            met = pick(flying & hit, c + hitCost[t], met);
            flying &= ~hit;
            bool none;
#if OVRA_AUTOPILOT_WIDE
            if constexpr (Wide) {
                int signs; // the lanes' sign bits
                asm("vmovmskpd %1, %0" : "=r"(signs) : "x"(flying));
                none = signs == 0;
            } else
#endif
            {
                const LaneMask either = flying | __builtin_shufflevector(flying, flying, 2, 3, 0, 1);
                none = (either[0] | either[1]) == 0;
            }
            if (none) break; // all four have met something
            c = pick(y > lowZone, c + lowCost[t], c);
            if constexpr (Rings) {
                Lanes best = lanes(1e18), ringY = zero;
                for (std::size_t q = t * sky.ringsPer; q < (t + 1) * sky.ringsPer; ++q) {
                    const auto [dx, ry] = sky.ringAt[q];
                    const Lanes dy = lanes(ry) - y;
                    const Lanes d = lanes(dx * dx) + dy * dy;
                    const LaneMask nearer = d < best;
                    best = pick(nearer, d, best);
                    ringY = pick(nearer, lanes(ry), ringY);
                }
                c = pick((best < far) & (y < ringY - aboveRing), c + lowCost[t], c);
            }
            c += aimWeight * (Lanes)((LaneMask)(y - aim[t]) & magnitude);
            for (const PickupLanes* end = reachableEnd[t]; r != end; ++r) {
                const PickupLanes& p = *r;
                const LaneMask takes = ((taken & p.bit) == 0) & (top < p.bottom) & (p.top < bottom);
                taken |= takes & p.bit;
                c = pick(takes, c - p.reward, c);
            }
        }
        costs[j] = pick(flying, c, met);
    }
    bestCost = std::numeric_limits<double>::infinity();
    std::size_t best = 0;
    const std::size_t count = plans().size();
    for (std::size_t i = 0; i < count; ++i)
        if (const double c = costs[i / kLanes][i % kLanes]; c < bestCost) bestCost = c, best = i;
    return best;
}

#if OVRA_AUTOPILOT_WIDE
__attribute__((target("avx2"))) std::size_t weighWide(const Sky& sky, bool withMargins, double& bestCost) {
    return sky.rings ? weighWith<true, true>(sky, withMargins, bestCost)
                     : weighWith<true, false>(sky, withMargins, bestCost);
}
std::size_t weighPlain(const Sky& sky, bool withMargins, double& bestCost) {
    return sky.rings ? weighWith<false, true>(sky, withMargins, bestCost)
                     : weighWith<false, false>(sky, withMargins, bestCost);
}
std::size_t weigh(const Sky& sky, bool withMargins, double& bestCost, Weighing weighing) {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide && weighing == Weighing::Widest ? weighWide(sky, withMargins, bestCost)
                                                : weighPlain(sky, withMargins, bestCost);
}
#else
std::size_t weigh(const Sky& sky, bool withMargins, double& bestCost, Weighing) {
    return sky.rings ? weighWith<false, true>(sky, withMargins, bestCost)
                     : weighWith<false, false>(sky, withMargins, bestCost);
}
#endif

// A column piece's bobbing, as its step applies it.
struct Bob {
    double y0, y, oriY, maxMove, speed;
    int goDown, goUp;
    bool active;
    double vy;
    void frame() {
        if (active) {
            if (goDown) {
                if (y + 1 <= oriY + maxMove + 1e-9) {
                    vy = speed;
                } else {
                    vy = -speed;
                    goDown = 0, goUp = 1;
                }
            }
            if (goUp) {
                if (y - 1 >= oriY - maxMove - 1e-9) {
                    vy = -speed;
                } else {
                    vy = speed;
                    goDown = 1, goUp = 0;
                }
            }
        }
        y += vy;
    }
};

struct Mover {
    engine::Rect box; // now
    double vx, vy;
    double margin;
    bool piece = false;
    double pieceX = 0;              // a piece's reference x (contact ends 10 px behind the balloon)
    double y0 = 0;                  // a piece's y now
    const double* path = nullptr;   // a piece's y in future frame t at path[t]
    int from = 1, to = 0;           // the future frames it counts in: beside the column, not passed
    int aheadFrom = 1, aheadTo = 0; // a piece's frames before the balloon has passed it
};

// The future frames t in 1..kHorizon where `holds(t)` is true, for a test that changes at most once
// over them (a box moving at a steady speed, rounded alike each time, crosses a line once), as the
// first and last frame (to < from when none).
template <class Test> std::pair<int, int> framesWhere(Test holds) {
    const bool first = holds(1), last = holds(kHorizon);
    if (first == last) return first ? std::pair{1, kHorizon} : std::pair{1, 0};
    int lo = 1, hi = kHorizon; // holds(lo) == first, holds(hi) == last
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (holds(mid) == first ? lo : hi) = mid;
    }
    return first ? std::pair{1, lo} : std::pair{hi, kHorizon};
}
std::pair<int, int> both(std::pair<int, int> a, std::pair<int, int> b) {
    return {std::max(a.first, b.first), std::min(a.second, b.second)};
}

// Where a box's x stands beside the balloon's column (left to right edges of the balloon's box),
// kept `margin` apart.
std::pair<int, int> besideColumn(const engine::Rect& box, double vx, double margin, const engine::Rect& bb) {
    return both(framesWhere([&](int t) { return box.right + vx * t + margin > bb.left; }),
                framesWhere([&](int t) { return box.left + vx * t - margin < bb.right; }));
}

// A column piece's bobbing over the horizon, flown from its state now. A piece that moved last
// frame as its path said starts this frame where that path's first frame ended, and the rest of
// that path is this one's beginning: only its last frame is new. Paths are told apart by the
// whole state they start from, so a piece is never given another's.
class BobPaths {
public:
    // The piece's y in future frame t at [t], 1 to kHorizon.
    const double* path(engine::InstanceId id, const Bob& now) {
        Path* p = nullptr;
        for (Path& q : paths_)
            if (q.id == id) p = &q;
        if (!p) {
            for (Path& q : paths_)
                if (q.usedAt != frame_ && q.usedAt != frame_ - 1) p = &q;
            if (!p) p = &paths_.emplace_back();
            p->id = id;
            p->valid = false;
        }
        const bool follows = p->valid && sameMotion(p->state[ring(p, 1)], now);
        p->usedAt = frame_;
        if (follows) {
            Bob next = p->state[ring(p, kHorizon)];
            next.frame();
            p->base = (p->base + 1) % kStates;
            keep(*p, kHorizon, next);
        } else {
            p->base = 0;
            Bob b = now;
            for (int t = 1; t <= kHorizon; ++t) {
                b.frame();
                keep(*p, t, b);
            }
            p->valid = true;
        }
        return p->y.data() + p->base;
    }
    // Called once a frame, before the pieces' paths are asked for.
    void nextFrame() { ++frame_; }

private:
    // The states a path went through, in a ring (a power of two, so its places are found with a
    // mask); each y twice, so that the horizon's are always in a row.
    static constexpr std::size_t kStates = 64;
    static_assert(kStates > kHorizon);
    struct Path {
        engine::InstanceId id = 0;
        long usedAt = -10;
        bool valid = false;
        std::size_t base = 0; // the state after frame t at state[ring(t)], its y at y[base + t]
        std::array<Bob, kStates> state{};
        std::array<double, 2 * kStates> y{};
    };
    static std::size_t ring(const Path* p, int t) {
        return (p->base + static_cast<std::size_t>(t)) % kStates;
    }
    static void keep(Path& p, int t, const Bob& b) {
        const std::size_t i = ring(&p, t);
        p.state[i] = b;
        p.y[i] = p.y[i + kStates] = b.y;
    }
    // The same bits in everything the bobbing reads (its starting y aside).
    static bool sameMotion(const Bob& a, const Bob& b) {
        auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
        return same(a.y, b.y) && same(a.oriY, b.oriY) && same(a.maxMove, b.maxMove) &&
               same(a.speed, b.speed) && a.goDown == b.goDown && a.goUp == b.goUp && a.active == b.active &&
               same(a.vy, b.vy);
    }
    std::deque<Path> paths_; // a path's place stays put while others are added
    long frame_ = 0;
};

// The instance's box at a scale of 1.
engine::Rect unscaledBox(const engine::Instance& i) {
    engine::Sprite m = i.mask ? i.mask : i.sprite;
    if (!m) return i.bbox();
    return {i.x + m->mask.left - m->originX, i.y + m->mask.top - m->originY, i.x + m->mask.right - m->originX,
            i.y + m->mask.bottom - m->originY};
}

// What the autopilot reads of the room, sorted by kind in one pass over the instances: each kind
// in the room's order, as a scan for that kind alone would list them (an instance of a kind
// derived from another is listed under both).
enum Kind : unsigned { kPiece, kBird, kRocket, kInsect, kCoin, kHeart, kQuestionCoin, kClearSkyCoin, kKinds };
using Found = std::array<std::vector<engine::Instance*>, kKinds>;

unsigned kindsOf(const engine::TypeInfo* type) {
    unsigned k = 0;
    const std::array<const engine::TypeInfo*, kKinds> kinds{game::o_column01::staticType(),
                                                            game::o_bird::staticType(),
                                                            game::o_rocket::staticType(),
                                                            game::o_insect::staticType(),
                                                            game::o_coin01::staticType(),
                                                            game::o_heart01::staticType(),
                                                            game::o_coin_question_mark::staticType(),
                                                            game::o_removeBirdsCoin::staticType()};
    for (unsigned i = 0; i < kKinds; ++i)
        if (type->isA(kinds[i])) k |= 1u << i;
    return k;
}

void sortByKind(const game::Game& game, Found& found) {
    // The kinds of each type met, found once (types are few and live as long as the program), in
    // a table by the type's address.
    static thread_local std::array<std::pair<const engine::TypeInfo*, unsigned>, 256> known{};
    static thread_local std::size_t knownCount = 0;
    for (auto& list : found)
        list.clear();
    for (const auto& p : game.instances()) {
        if (!p->alive()) continue;
        const engine::TypeInfo* type = p->type();
        std::size_t h = (reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size();
        while (known[h].first && known[h].first != type)
            h = (h + 1) % known.size();
        unsigned kinds;
        if (known[h].first) {
            kinds = known[h].second;
        } else {
            kinds = kindsOf(type);
            if (knownCount < known.size() / 2) known[h] = {type, kinds}, ++knownCount; // never full
        }
        for (unsigned k = kinds; k; k &= k - 1)
            found[static_cast<std::size_t>(std::countr_zero(k))].push_back(p.get());
    }
}

} // namespace

std::function<void(game::Game&, engine::FrameInput&)> makeAutopilot(Weighing weighing) {
    Pilot pilot(weighing);
    return [pilot](game::Game& game, engine::FrameInput& input) mutable { pilot(game, input); };
}

void Pilot::tap(engine::FrameInput& input, double x, double y) {
    InputEvent down;
    down.type = InputEvent::Type::TouchDown;
    down.x = x, down.y = y;
    input.events.push_back(down);
    releasePending_ = true;
    tapX_ = x, tapY_ = y;
}

void Pilot::setHold(game::Game& game, engine::FrameInput& input, bool hold) {
    if (hold == game.keyHeld(engine::keys::Down)) return;
    InputEvent e;
    e.type = hold ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = engine::keys::Down;
    input.events.push_back(e);
}

void Pilot::operator()(game::Game& game, engine::FrameInput& input) {
    ++frame_;
    if (releasePending_) {
        InputEvent up;
        up.type = InputEvent::Type::TouchUp;
        up.x = tapX_, up.y = tapY_;
        input.events.push_back(up);
        releasePending_ = false;
        waitUntil_ = frame_ + 20;
        return;
    }
    const engine::RoomDef* room = game.room();
    if (!room) return;
    if (room == &game::rm_game()) {
        inRun(game, input);
    } else {
        setHold(game, input, false);
        if (room == &game::rm_start()) onTitle(game, input);
    }
}

void Pilot::tap(engine::FrameInput& input, const engine::Instance& button) {
    const engine::Rect b = button.bbox();
    tap(input, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

// True once `screen` (a panel or window, by id) has been up for `frames` frames.
bool Pilot::settled(engine::InstanceId screen, long frames) {
    if (screen != screen_) screen_ = screen, screenSince_ = frame_;
    return frame_ - screenSince_ >= frames && frame_ >= waitUntil_;
}

// The level completed panel: next level once the coin count has enabled it. The game over panel:
// the same level again (going through the title would forget that the last level was done, and
// with it the way into endless mode).
void Pilot::onPanel(game::Game& game, engine::FrameInput& input) {
    if (const game::o_LevelCompleted* done = game.first<game::o_LevelCompleted>()) {
        if (!settled(done->id(), kPanelWait) || !done->buttonsEnabled) return;
        if (auto* next = game.find<game::o_nextLevel>(done->btnNextLevel); next && next->visible)
            tap(input, *next);
        return;
    }
    if (const game::o_gameOver* over = game.first<game::o_gameOver>()) {
        if (!settled(over->id(), kPanelWait)) return;
        if (auto* restart = game.find<game::o_restart>(over->btnRestart); restart && restart->visible)
            tap(input, *restart);
        return;
    }
    // No panel (a run ended some other way): back to the title.
    if (!settled(-1, 90)) return;
    if (game::o_back_main* back = game.first<game::o_back_main>(); back && back->visible) tap(input, *back);
}

// The continue offer: paid with coins when the wallet holds the price, declined otherwise.
void Pilot::onContinueOffer(game::Game& game, engine::FrameInput& input) {
    const game::o_continue* window = game.first<game::o_continue>();
    if (!window || window->answered || !settled(window->id(), kPanelWait)) return;
    const bool canPay = startUpVars(game.state()).numCoins >= window->coinsNeeded;
    const engine::InstanceId choice = canPay ? window->btnCoins : window->btnCancel;
    if (const engine::Instance* button = game.find(choice); button && button->visible) tap(input, *button);
}

// The title: a tap on the start button.
void Pilot::onTitle(game::Game& game, engine::FrameInput& input) {
    if (frame_ < waitUntil_) return;
    const game::o_start_btn* start = game.first<game::o_start_btn>();
    if (!start || !start->visible) return;
    const engine::Rect b = start->bbox();
    tap(input, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

void Pilot::inRun(game::Game& game, engine::FrameInput& input) {
    game::RunVars& g = runVars(game.state());
    game::o_balloon* balloon = game.first<game::o_balloon>();

    // The run's end: the panel, once it has dropped in and its buttons take taps. Endless mode
    // keeps the level's end flag set while the balloon flies on.
    if (g.isGameOver || (g.levelCompleted && !balloon)) {
        setHold(game, input, false);
        onPanel(game, input);
        return;
    }
    if (g.isInContinueMode) {
        setHold(game, input, false);
        onContinueOffer(game, input);
        return;
    }
    if (!balloon || g.showingHelp) {
        setHold(game, input, false);
        return;
    }
    waitUntil_ = 0;
    screen_ = 0;

    // The balloon as it flies now.
    static thread_local Sky sky;
    const game::o_balloon::Flight flight = balloon->flight();
    const engine::Rect bb = balloon->bbox();
    const double bx = balloon->x;
    // A power-up may end within the horizon and give things back their full size: plan with the
    // larger of the balloon's boxes, and below with the union of each piece's present and full box.
    const engine::Rect full = unscaledBox(*balloon);
    sky.offTop = std::min(bb.top, full.top) - balloon->y;
    sky.offBottom = std::max(bb.bottom, full.bottom) - balloon->y;
    const double offTop = sky.offTop, offBottom = sky.offBottom;
    sky.now = {balloon->y, balloon->vspeed, balloon->alarm[game::o_balloon::kReleaseTimer]};
    sky.motion = {flight.riseSpeed, flight.sinkCap, flight.sinkIncrement};

    // Everything that moves toward it, with its motion: the column pieces first.
    static thread_local Found found;
    sortByKind(game, found);
    static thread_local BobPaths bobPaths;
    bobPaths.nextFrame();
    static thread_local std::vector<Mover> movers;
    movers.clear();
    const bool mayBob = g.obstPassed >= 3;
    // During the closing wave the pieces fade away and no longer hit.
    const bool closingWave = game::inExtraLevel(game);
    for (engine::Instance* i : found[kPiece]) {
        auto& p = static_cast<game::o_column01&>(*i);
        if (!p.visible || closingWave) continue;
        const engine::Rect now = p.bbox(), whole = unscaledBox(p);
        const engine::Rect box{std::min(now.left, whole.left), std::min(now.top, whole.top),
                               std::max(now.right, whole.right), std::max(now.bottom, whole.bottom)};
        Mover m{box, p.hspeed, 0, 5, true, p.x};
        const Bob bob{p.y, p.y, p.oriY, p.maxMove, p.obstSpeed, p.goDown, p.goUp, g.obstPassed > 3, p.vspeed};
        if (!bob.active && mayBob) m.margin = 6; // it may start swinging any moment
        m.y0 = p.y;
        m.path = bobPaths.path(p.id(), bob);
        std::tie(m.aheadFrom, m.aheadTo) =
            framesWhere([&](int t) { return !(m.pieceX + m.vx * t + 10 < bx); }); // passed: no longer counts
        std::tie(m.from, m.to) = both({m.aheadFrom, m.aheadTo}, besideColumn(m.box, m.vx, m.margin, bb));
        movers.push_back(m);
    }
    const std::size_t pieces = movers.size();
    // Flyers keep their speeds, so their paths are known; a small margin is enough.
    auto flyer = [&](engine::Instance* i, double margin) {
        Mover m{i->bbox(), i->hspeed, i->vspeed, margin};
        std::tie(m.from, m.to) = besideColumn(m.box, m.vx, m.margin, bb);
        movers.push_back(m);
    };
    for (engine::Instance* i : found[kBird])
        flyer(i, 3);
    for (engine::Instance* i : found[kRocket])
        flyer(i, 3);
    for (engine::Instance* i : found[kInsect])
        flyer(i, 4);
    // Coins, hearts and question-mark coins are worth a small detour.
    static thread_local std::vector<Mover> goodies;
    goodies.clear();
    sky.rewards.clear();
    auto goody = [&](const engine::Instance* i, double reward = kPickupReward) {
        if (goodies.size() >= kMaxPickups) return;
        Mover m{i->bbox(), i->hspeed, i->vspeed, -2};
        std::tie(m.from, m.to) = besideColumn(m.box, m.vx, m.margin, bb);
        goodies.push_back(m);
        sky.rewards.push_back(reward);
    };
    if (g.QM_effect != game::kCoinMagnet)
        for (engine::Instance* i : found[kCoin])
            goody(i); // magnet coins come anyway
    for (engine::Instance* i : found[kHeart])
        goody(i);
    for (engine::Instance* i : found[kQuestionCoin])
        goody(i);
    for (engine::Instance* i : found[kClearSkyCoin])
        goody(i, kClearSkyReward);

    // Per future frame: the heights blocked in the balloon's column, and the opening to aim at.
    sky.blocked.clear();
    sky.reachable.clear();
    // Only what counts in some future frame is looked at frame by frame, in the same order.
    static thread_local std::vector<const Mover*> ahead, blocking, within;
    ahead.clear(), blocking.clear(), within.clear();
    for (const Mover& m : movers) {
        if (m.piece && m.aheadFrom <= m.aheadTo) ahead.push_back(&m);
        if (m.from <= m.to) blocking.push_back(&m);
    }
    for (const Mover& m : goodies)
        if (m.from <= m.to) within.push_back(&m);
    for (int t = 1; t <= kHorizon; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        sky.blockedAt[ti] = sky.blocked.size();
        sky.reachableAt[ti] = sky.reachable.size();
        double nearestX = 1e9;
        for (const Mover* m : ahead)
            if (m->aheadFrom <= t && t <= m->aheadTo) nearestX = std::min(nearestX, m->pieceX + m->vx * t);
        for (const Mover* m : blocking) {
            if (t < m->from || t > m->to) continue;
            const double dx = m->vx * t;
            const double dy = m->piece ? m->path[ti] - m->y0 : m->vy * t;
            const engine::Rect r{m->box.left + dx, m->box.top + dy, m->box.right + dx, m->box.bottom + dy};
            sky.blocked.push_back({r.top, r.bottom, m->margin, r.right > bb.left && r.left < bb.right});
        }
        // The next column's opening: between the upper piece's lower edge and the lower one's top.
        double upper = -1e9, lower = 1e9, firstTop = 1e9;
        std::array<double, 16> nearTop, nearBottom;
        std::size_t nearCount = 0;
        bool nearAll = true; // every piece of the column fits in the arrays
        auto top = [&](std::size_t i) { return movers[i].box.top + (movers[i].path[ti] - movers[i].y0); };
        auto bottom = [&](std::size_t i) {
            return movers[i].box.bottom + (movers[i].path[ti] - movers[i].y0);
        };
        for (std::size_t i = 0; i < pieces; ++i) {
            const Mover& m = movers[i];
            if (std::fabs(m.pieceX + m.vx * t - nearestX) > 0.5) continue;
            const double pieceTop = top(i);
            firstTop = std::min(firstTop, pieceTop);
            if (nearCount < nearTop.size()) {
                nearTop[nearCount] = pieceTop, nearBottom[nearCount++] = bottom(i);
            } else {
                nearAll = false;
            }
        }
        auto edge = [&](double pieceTop, double pieceBottom) {
            if (pieceTop == firstTop)
                upper = std::max(upper, pieceBottom);
            else
                lower = std::min(lower, pieceTop);
        };
        if (nearAll) {
            for (std::size_t k = 0; k < nearCount; ++k)
                edge(nearTop[k], nearBottom[k]);
        } else {
            for (std::size_t i = 0; i < pieces; ++i)
                if (std::fabs(movers[i].pieceX + movers[i].vx * t - nearestX) <= 0.5) edge(top(i), bottom(i));
        }
        double aimY = 300;
        if (upper > -1e8 && lower < 1e8) aimY = (upper + lower) / 2 - (offTop + offBottom) / 2;
        sky.aim[ti] = aimY;
        for (const Mover* m : within) {
            if (t < m->from || t > m->to) continue;
            const double dy = m->vy * t;
            sky.reachable.push_back({m->box.top + dy - m->margin, m->box.bottom + dy + m->margin,
                                     static_cast<std::size_t>(m - goodies.data())});
        }
    }
    sky.blockedAt[kHorizon + 1] = sky.blocked.size();
    sky.reachableAt[kHorizon + 1] = sky.reachable.size();

    // Mountain Village sends insects at a balloon high above the ring nearest to it: per future
    // frame, the ring centres (both halves share one point) to measure against.
    sky.rings = game::levelProfile(startUpVars(game.state()).lastBackground).rings;
    sky.ringAt.clear();
    sky.ringsPer = 0;
    if (sky.rings) {
        engine::Sprite ringSprite = game.sprite("spr_fireDown");
        sky.aboveRing = (ringSprite ? ringSprite->height : 120) + 50 - 10; // 10 px to spare
        sky.ringsPer = pieces;
        sky.ringAt.resize((kHorizon + 1) * pieces);
        for (std::size_t i = 0; i < pieces; ++i) {
            const Mover& m = movers[i];
            for (int t = 1; t <= kHorizon; ++t)
                sky.ringAt[static_cast<std::size_t>(t) * pieces + i] = {m.pieceX + m.vx * t - bx, m.y0};
        }
    }
    sky.roomH = game.roomHeight();

    // Plans are weighed keeping a margin around everything; when no plan keeps clear that way (a
    // squeeze between two flyers), they are weighed again against the bare boxes.
    double cost = 0;
    std::size_t plan = weigh(sky, true, cost, weighing_);
    if (cost >= kHitCost / 2) {
        double bare = 0;
        const std::size_t barePlan = weigh(sky, false, bare, weighing_);
        if (bare < kHitCost / 2) plan = barePlan;
    }
    setHold(game, input, plans()[plan].held(1));
}

} // namespace app
