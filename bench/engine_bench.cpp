// Cost of one engine frame (logic and display list) with moving, colliding instances:
//   BM_FrameWith200CollidingMovers   200 instances in the game's room (480 × 600), the figure
//                                    the engine is held to (goal ≤ 20 µs)
//   BM_FrameScaling/N/0              N instances in the game's room: the crowd gets denser
//   BM_FrameScaling/N/1              N instances at the density of 200 in the game's room: the
//                                    room grows with N
// Every instance moves at 1 to 4 px a frame, bounces off the room's edges, is registered for
// contact with every other, animates and draws its sprite. `contacts`: contacts delivered a frame.
//
// With OVRA_BENCH_ITERATIONS=K every benchmark runs exactly K frames after a warm-up (for
// instruction counts under callgrind: run it twice with different K and take the difference).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/world.hpp"

namespace {

using namespace engine;

class Mover : public Instance {
    OVRA_OBJECT(Mover, Instance)
public:
    Mover(double w, double h) : w_(w), h_(h) { collidesWith<Mover>(); }
    void onStep() override {
        // Bounce inside the room so the crowd stays together and keeps colliding.
        if (x < 0 || x > w_) hspeed = -hspeed;
        if (y < 0 || y > h_) vspeed = -vspeed;
    }
    void onCollision(Instance&) override { ++hits; }
    long hits = 0;

private:
    double w_, h_;
};

SpriteInfo moverSprite() {
    SpriteInfo s;
    s.name = "mover";
    s.width = 24, s.height = 24, s.originX = 12, s.originY = 12;
    s.mask = {2, 2, 22, 22};
    s.frames.resize(8);
    return s;
}

void frames(benchmark::State& state, int count, bool constantDensity) {
    static SpriteInfo sprite = moverSprite();
    const double grow = constantDensity ? std::sqrt(count / 200.0) : 1.0;
    World w;
    RoomDef room;
    room.name = "bench";
    room.width = static_cast<int>(std::lround(480 * grow));
    room.height = static_cast<int>(std::lround(600 * grow));
    w.start(room);
    Random& r = w.random();
    std::vector<Mover*> movers;
    for (int i = 0; i < count; ++i) {
        auto& m = w.create<Mover>(r.real(0, room.width), r.real(0, room.height), room.width, room.height);
        m.sprite = &sprite;
        m.animSpeed = 0.25;
        m.setMotion(r.real(0, 360), r.real(1, 4));
        movers.push_back(&m);
    }
    FrameInput none;
    for (int i = 0; i < 30; ++i)
        w.runFrame(none); // warmed up: the orders kept from frame to frame have settled
    long hitsBefore = 0;
    for (const Mover* m : movers)
        hitsBefore += m->hits;
    const std::int64_t frameBefore = w.frameNumber();
    for (auto _ : state) {
        w.runFrame(none);
        benchmark::DoNotOptimize(w.displayList().cmds.size());
    }
    long hits = -hitsBefore;
    for (const Mover* m : movers)
        hits += m->hits;
    const double ran = static_cast<double>(w.frameNumber() - frameBefore);
    state.counters["draw_cmds"] = static_cast<double>(w.displayList().cmds.size());
    state.counters["contacts"] = ran > 0 ? static_cast<double>(hits) / ran : 0;
}

void BM_FrameWith200CollidingMovers(benchmark::State& state) {
    frames(state, 200, false);
}
void BM_FrameScaling(benchmark::State& state) {
    frames(state, static_cast<int>(state.range(0)), state.range(1) != 0);
}

} // namespace

int main(int argc, char** argv) {
    const char* fixed = std::getenv("OVRA_BENCH_ITERATIONS");
    const long iterations = fixed && *fixed ? std::atol(fixed) : 0;
    auto* main =
        benchmark::RegisterBenchmark("BM_FrameWith200CollidingMovers", BM_FrameWith200CollidingMovers);
    auto* scaling = benchmark::RegisterBenchmark("BM_FrameScaling", BM_FrameScaling);
    main->Unit(benchmark::kMicrosecond);
    scaling->Unit(benchmark::kMicrosecond)->ArgNames({"n", "constant_density"});
    for (int density : {0, 1})
        for (int n : {50, 100, 200, 400, 800})
            scaling->Args({n, density});
    if (iterations > 0) {
        main->Iterations(iterations);
        scaling->Iterations(iterations);
    } else {
        main->Repetitions(5)->ReportAggregatesOnly(true);
        scaling->Repetitions(3)->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
