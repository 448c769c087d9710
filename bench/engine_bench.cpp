// Cost of one engine frame (logic and display list) with 200 moving, colliding instances.
#include <benchmark/benchmark.h>

#include "engine/world.hpp"

namespace {

using namespace engine;

class Mover : public Instance {
    OVRA_OBJECT(Mover, Instance)
public:
    Mover() { collidesWith<Mover>(); }
    void onStep() override {
        // Bounce inside the room so the crowd stays together and keeps colliding.
        if (x < 0 || x > 480) hspeed = -hspeed;
        if (y < 0 || y > 600) vspeed = -vspeed;
    }
    void onCollision(Instance&) override { ++hits; }
    long hits = 0;
};

SpriteInfo moverSprite() {
    SpriteInfo s;
    s.name = "mover";
    s.width = 24, s.height = 24, s.originX = 12, s.originY = 12;
    s.mask = {2, 2, 22, 22};
    s.frames.resize(8);
    return s;
}

void BM_FrameWith200CollidingMovers(benchmark::State& state) {
    static SpriteInfo sprite = moverSprite();
    World w;
    RoomDef room;
    room.name = "bench";
    w.start(room);
    Random& r = w.random();
    for (int i = 0; i < 200; ++i) {
        auto& m = w.create<Mover>(r.real(0, 480), r.real(0, 600));
        m.sprite = &sprite;
        m.animSpeed = 0.25;
        m.setMotion(r.real(0, 360), r.real(1, 4));
    }
    FrameInput none;
    for (auto _ : state) {
        w.runFrame(none);
        benchmark::DoNotOptimize(w.displayList().cmds.size());
    }
    state.counters["draw_cmds"] = static_cast<double>(w.displayList().cmds.size());
}
BENCHMARK(BM_FrameWith200CollidingMovers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
