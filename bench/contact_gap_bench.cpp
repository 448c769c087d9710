// How fair the contacts are: many seeded runs of every level with random hold patterns. At every
// hit that the engine reports (a crash into a column piece or a flyer, or a life spent on one) it
// measures the clear sky between the two drawn sprites, and on every other frame it looks for
// drawn sprites that overlap without a contact being reported. The ink is read from the atlas
// pages as the renderer draws them (alpha at the atlas's own resolution, twice the room's), not
// from the contact masks, so the figures judge the masks against the drawing.
//
//   ./build/bench/contact_gap_bench            (OVRA_GAP_RUNS=N runs per level, default 200)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/sdl/page_decoder.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/hazards/o_rocket.hpp"
#include "run/o_balloon.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/pieces/o_fireRing.hpp"
#include "startup/game.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace {

namespace fs = std::filesystem;

// --- The drawn ink -----------------------------------------------------------------------------

// Alpha of every atlas page, straight from the files.
struct Pages {
    std::vector<int> w, h;
    std::vector<std::vector<std::uint8_t>> alpha;

    bool load(const engine::SpriteAtlas& atlas) {
        for (const auto& file : atlas.pages()) {
            std::ifstream in(file, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            engine::sdl::QoiReader qoi;
            std::string error;
            if (!qoi.open(std::move(bytes), error)) return false;
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(qoi.width()) * qoi.height() * 4);
            if (!qoi.readRows(rgba.data(), qoi.width() * 4, qoi.height(), false)) return false;
            std::vector<std::uint8_t> a(rgba.size() / 4);
            for (std::size_t i = 0; i < a.size(); ++i)
                a[i] = rgba[i * 4 + 3];
            w.push_back(qoi.width());
            h.push_back(qoi.height());
            alpha.push_back(std::move(a));
        }
        return true;
    }
};

// A sprite frame as it stands in the room, as a grid of cells of 1/scale room pixels over a
// region shared by the two sprites being compared.
struct Grid {
    double x0 = 0, y0 = 0, cell = 0.5;
    int w = 0, h = 0;
    std::vector<std::uint8_t> a, b; // opaque cells of each sprite
};

struct Placed {
    engine::Sprite sprite = nullptr;
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1;
    // A fire ring is a hoop seen from the side that the balloon flies through: its sides pass in
    // front of and behind the balloon, only its top and bottom arcs (its mask rectangle) are in
    // the way. Elsewhere all the ink counts.
    bool inkInMaskOnly = false;
};

Placed placed(const engine::Instance& i) {
    Placed p{i.sprite, 0, i.x, i.y, i.xscale, i.yscale, i.is<game::o_fireRing>()};
    if (i.sprite && i.sprite->frameCount() > 0) {
        const int n = i.sprite->frameCount();
        p.frame = ((static_cast<int>(i.frame) % n) + n) % n;
    }
    return p;
}

constexpr std::uint8_t kOpaque = 128; // half covered: where the drawing reads as solid

// Calls fn(roomX, roomY) at the centre of every opaque atlas pixel of the placed frame.
template <class F> void eachOpaque(const Pages& pages, double scale, const Placed& p, F&& fn) {
    if (!p.sprite) return;
    const engine::SpriteFrame& f = p.sprite->frames[static_cast<std::size_t>(p.frame)];
    if (f.w <= 0 || f.h <= 0) return;
    const auto& alpha = pages.alpha[static_cast<std::size_t>(f.page)];
    const int pw = pages.w[static_cast<std::size_t>(f.page)];
    for (int j = 0; j < f.h; ++j)
        for (int i = 0; i < f.w; ++i) {
            if (alpha[static_cast<std::size_t>(f.y + j) * pw + f.x + i] < kOpaque) continue;
            const double lx = f.ox + (i + 0.5) / scale, ly = f.oy + (j + 0.5) / scale;
            if (p.inkInMaskOnly && !p.sprite->mask.contains(lx, ly)) continue;
            fn(p.x + (lx - p.sprite->originX) * p.xscale, p.y + (ly - p.sprite->originY) * p.yscale);
        }
}

engine::Rect inkBounds(const Placed& p) {
    if (!p.sprite) return {};
    const engine::SpriteFrame& f = p.sprite->frames[static_cast<std::size_t>(p.frame)];
    const engine::Rect k = p.sprite->keptRect(f);
    double l = p.x + (k.left - p.sprite->originX) * p.xscale,
           r = p.x + (k.right - p.sprite->originX) * p.xscale;
    double t = p.y + (k.top - p.sprite->originY) * p.yscale,
           b = p.y + (k.bottom - p.sprite->originY) * p.yscale;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

struct Measure {
    bool overlap = false;
    double gap = 0;   // clear sky between the inks, room pixels (when they do not overlap)
    double depth = 0; // how far one ink reaches into the other (when they do)
};

Measure measure(const Pages& pages, double scale, const Placed& pa, const Placed& pb) {
    const engine::Rect ba = inkBounds(pa), bb = inkBounds(pb);
    constexpr double kReach = 24; // gaps wider than this are not looked at closely
    const double l = std::max(ba.left, bb.left) - kReach, r = std::min(ba.right, bb.right) + kReach;
    const double t = std::max(ba.top, bb.top) - kReach, b = std::min(ba.bottom, bb.bottom) + kReach;
    Measure m;
    m.gap = kReach;
    if (r <= l || b <= t) return m;
    Grid g;
    g.cell = 1.0 / scale;
    g.x0 = l, g.y0 = t;
    g.w = static_cast<int>(std::ceil((r - l) / g.cell)) + 1;
    g.h = static_cast<int>(std::ceil((b - t) / g.cell)) + 1;
    g.a.assign(static_cast<std::size_t>(g.w) * g.h, 0);
    g.b = g.a;
    auto mark = [&](std::vector<std::uint8_t>& cells) {
        return [&](double x, double y) {
            const int cx = static_cast<int>(std::floor((x - g.x0) / g.cell));
            const int cy = static_cast<int>(std::floor((y - g.y0) / g.cell));
            if (cx >= 0 && cy >= 0 && cx < g.w && cy < g.h)
                cells[static_cast<std::size_t>(cy) * g.w + cx] = 1;
        };
    };
    eachOpaque(pages, scale, pa, mark(g.a));
    eachOpaque(pages, scale, pb, mark(g.b));
    auto at = [&](const std::vector<std::uint8_t>& c, int x, int y) {
        return x >= 0 && y >= 0 && x < g.w && y < g.h && c[static_cast<std::size_t>(y) * g.w + x];
    };
    // Edge cells: in the ink with a neighbour outside it; and the cells just outside each ink.
    std::vector<std::pair<int, int>> edgeA, edgeB, outA, outB, both;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const bool ia = at(g.a, x, y), ib = at(g.b, x, y);
            const bool nearA =
                at(g.a, x - 1, y) || at(g.a, x + 1, y) || at(g.a, x, y - 1) || at(g.a, x, y + 1);
            const bool nearB =
                at(g.b, x - 1, y) || at(g.b, x + 1, y) || at(g.b, x, y - 1) || at(g.b, x, y + 1);
            const bool allA =
                at(g.a, x - 1, y) && at(g.a, x + 1, y) && at(g.a, x, y - 1) && at(g.a, x, y + 1);
            const bool allB =
                at(g.b, x - 1, y) && at(g.b, x + 1, y) && at(g.b, x, y - 1) && at(g.b, x, y + 1);
            if (ia && !allA) edgeA.emplace_back(x, y);
            if (ib && !allB) edgeB.emplace_back(x, y);
            if (!ia && nearA) outA.emplace_back(x, y);
            if (!ib && nearB) outB.emplace_back(x, y);
            if (ia && ib) both.emplace_back(x, y);
        }
    auto nearest = [](const std::vector<std::pair<int, int>>& set, std::pair<int, int> c) {
        double best = 1e18;
        for (auto [x, y] : set)
            best =
                std::min(best, double(x - c.first) * (x - c.first) + double(y - c.second) * (y - c.second));
        return std::sqrt(best);
    };
    if (both.empty()) {
        double best = 1e18;
        for (auto c : edgeA)
            best = std::min(best, nearest(edgeB, c));
        // Cells side by side (centres one cell apart) touch: no sky between them.
        m.gap = std::max(0.0, (best - 1) * g.cell);
        m.gap = std::min(m.gap, kReach);
        return m;
    }
    m.overlap = true;
    m.gap = 0;
    double deepest = 0;
    for (auto c : both)
        deepest = std::max({deepest, nearest(outA, c), nearest(outB, c)});
    m.depth = deepest * g.cell;
    return m;
}

// --- The sample --------------------------------------------------------------------------------

enum class Kind { Piece, Flyer, Pickup };

struct Tally {
    int hits = 0, wideGaps = 0; // hits, and those with 2 px or more of sky between the inks
    double widest = 0;
    int missed = 0;           // frames of overlap deeper than 2 px with no contact reported
    double deepestMissed = 0; // the deepest overlap with no contact reported, however shallow
};

fs::path scratchDir() {
    const fs::path dir = fs::temp_directory_path() / ("ovra-gap-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

Kind kindOf(const engine::Instance& i) {
    if (i.is<game::o_column01>()) return Kind::Piece;
    if (i.is<game::o_bird>() || i.is<game::o_rocket>() || i.is<game::o_insect>()) return Kind::Flyer;
    return Kind::Pickup;
}

bool takesPart(const engine::Instance& i) {
    return i.is<game::o_column01>() || i.is<game::o_bird>() || i.is<game::o_rocket>() ||
           i.is<game::o_insect>() || i.is<game::o_coin01>() || i.is<game::o_heart01>() ||
           i.is<game::o_coin_question_mark>() || i.is<game::o_removeBirdsCoin>();
}

struct Sampler {
    Sampler(const Pages& p, double s) : pages(p), scale(s) {}
    const Pages& pages;
    double scale;
    std::map<Kind, Tally> tally;
    std::map<int, Tally> pieceByLevel;
    int level = 0;
    // The frame's reported hits on the balloon with their measure, filled by the contact watch.
    std::vector<std::pair<Kind, Measure>> reported;

    void watch(engine::World& w, const std::vector<engine::World::Contact>& found) {
        reported.clear();
        game::o_balloon* balloon = w.first<game::o_balloon>();
        if (!balloon || !balloon->visible) return;
        std::vector<const engine::Instance*> touched;
        for (const auto& c : found) {
            const engine::Instance* other = c.self == balloon    ? c.other
                                            : c.other == balloon ? c.self
                                                                 : nullptr;
            if (!other || !takesPart(*other)) continue;
            touched.push_back(other);
            const Kind k = kindOf(*other);
            if (k == Kind::Pickup) continue; // taken, not a hit
            // The balloon lets pieces more than 10 px behind it go; such a report is no hit.
            if (k == Kind::Piece && (!other->visible || other->x + 10 < balloon->x)) continue;
            reported.emplace_back(k, measure(pages, scale, placed(*balloon), placed(*other)));
        }
        // Overlaps nobody was told of.
        const engine::Rect bb = inkBounds(placed(*balloon));
        for (const auto& p : w.instances()) {
            const engine::Instance& i = *p;
            if (!i.alive() || !i.visible || !takesPart(i) || !i.sprite) continue;
            if (std::find(touched.begin(), touched.end(), &i) != touched.end()) continue;
            if (!inkBounds(placed(i)).overlaps(bb)) continue;
            const Measure m = measure(pages, scale, placed(*balloon), placed(i));
            if (!m.overlap) continue;
            for (Tally* t : {&tally[kindOf(i)], kindOf(i) == Kind::Piece ? &pieceByLevel[level] : nullptr}) {
                if (!t) continue;
                t->missed += m.depth > 2 ? 1 : 0;
                t->deepestMissed = std::max(t->deepestMissed, m.depth);
            }
        }
    }
};

void BM_ContactGaps(benchmark::State& state) {
    std::string error;
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
    Pages pages;
    if (!atlas || !pages.load(*atlas)) {
        state.SkipWithError("the built atlas cannot be read");
        return;
    }
    const char* env = std::getenv("OVRA_GAP_RUNS");
    const int runsPerLevel = env && *env ? std::atoi(env) : 200;
    Sampler sampler{pages, atlas->scale()};
    const fs::path dir = scratchDir();
    for (auto _ : state) {
        for (int level = 1; level <= 5; ++level) {
            sampler.level = level;
            fs::create_directories(dir / std::to_string(level));
            game::Game g(game::GameConfig{dir / std::to_string(level)});
            g.setAtlas(atlas);
            g.seed(static_cast<std::uint64_t>(level) * 7919);
            g.begin();
            g.runFrame({});
            startUpVars(g.state()).highScore = 100; // a player past the first-run help and the bird's warning
            g.setContactWatch([&](engine::World& w, const auto& found) { sampler.watch(w, found); });
            std::mt19937 hands(static_cast<unsigned>(level));
            for (int run = 0; run < runsPerLevel; ++run) {
                game::saveSelLevel(g, level);
                g.gotoRoom(game::rm_game());
                g.runFrame({});
                // Aims for a height that changes now and then, with a hand that is not steady.
                double target = 300;
                bool held = false;
                for (int f = 0; f < 3000; ++f) {
                    if (f % 45 == 0) target = std::uniform_real_distribution<>(120, 440)(hands);
                    const game::o_balloon* b = g.first<game::o_balloon>();
                    const double jitter = std::uniform_real_distribution<>(-60, 60)(hands);
                    const bool hold = b && b->y + jitter < target;
                    engine::FrameInput in;
                    if (hold != held) {
                        engine::InputEvent e;
                        e.type = hold ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
                        e.key = engine::keys::Down;
                        in.events.push_back(e);
                        held = hold;
                    }
                    const int livesBefore = runVars(g.state()).myLives;
                    g.runFrame(in);
                    const game::RunVars& s = runVars(g.state());
                    const bool hit = s.isGameOver == 1 || s.isInContinueMode == 1 || s.myLives < livesBefore;
                    if (hit)
                        for (const auto& [kind, m] : sampler.reported) {
                            for (Tally* t : {&sampler.tally[kind],
                                             kind == Kind::Piece ? &sampler.pieceByLevel[level] : nullptr}) {
                                if (!t) continue;
                                ++t->hits;
                                if (m.gap >= 2) ++t->wideGaps;
                                t->widest = std::max(t->widest, m.gap);
                            }
                            break; // the first reported hit is the one that counted
                        }
                    if (s.isGameOver == 1 || s.isInContinueMode == 1) break;
                }
                if (held) {
                    engine::InputEvent e;
                    e.type = engine::InputEvent::Type::KeyUp;
                    e.key = engine::keys::Down;
                    g.runFrame(engine::FrameInput{{e}});
                }
            }
            g.setContactWatch(nullptr);
        }
    }
    const char* names[] = {"column pieces", "flyers", "pickups"};
    std::printf("\n%-14s %6s %12s %12s %14s %16s\n", "contact with", "hits", "gap >= 2 px", "widest gap",
                "missed > 2 px", "deepest missed");
    for (Kind k : {Kind::Piece, Kind::Flyer, Kind::Pickup}) {
        const Tally& t = sampler.tally[k];
        std::printf("%-14s %6d %12d %9.1f px %14d %13.1f px\n", names[static_cast<int>(k)], t.hits,
                    t.wideGaps, t.widest, t.missed, t.deepestMissed);
    }
    for (const auto& [level, t] : sampler.pieceByLevel)
        std::printf("  level %d      %6d %12d %9.1f px %14d %13.1f px\n", level, t.hits, t.wideGaps, t.widest,
                    t.missed, t.deepestMissed);
    const Tally& p = sampler.tally[Kind::Piece];
    state.counters["piece_hits"] = p.hits;
    state.counters["piece_gap_ge2"] = p.wideGaps;
    state.counters["piece_widest_gap"] = p.widest;
    state.counters["missed_overlaps"] = sampler.tally[Kind::Piece].missed +
                                        sampler.tally[Kind::Flyer].missed +
                                        sampler.tally[Kind::Pickup].missed;
    fs::remove_all(dir);
}
BENCHMARK(BM_ContactGaps)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
