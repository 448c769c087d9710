// Cost of the game's own frames: a busy Outer Space run (logic and display list, no rendering),
// and whole headless sessions played by the autopilot, in frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/autopilot.hpp"
#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "run/o_balloon.hpp"
#include "save/store.hpp"
#include "startup/game.hpp"
#include "startup/rooms.hpp"

namespace {

namespace fs = std::filesystem;

fs::path scratchDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("ovra-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One frame of Outer Space in full flight: columns, ufos, rockets, coins, the power-ups and the
// balloon's puffs, with the autopilot flying (its planning is left out of the time) and hits
// switched off so the run never ends. Reports the median frame, which no stray slow frame moves.
void BM_BusyOuterSpaceFrame(benchmark::State& state) {
    const fs::path dir = scratchDir("space");
    std::string error;
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
    game::Game g(game::GameConfig{dir});
    if (atlas) g.setAtlas(atlas);
    g.seed(5);
    g.begin();
    g.runFrame({});
    game::saveSelLevel(g, 5);
    g.gotoRoom(game::rm_game());
    g.runFrame({});
    g.state().hitActive = 0;
    auto pilot = app::makeAutopilot();
    auto frame = [&] {
        engine::FrameInput in;
        pilot(g, in);
        return in;
    };
    for (int i = 0; i < 1200; ++i)
        g.runFrame(frame()); // well into the level: everything is out

    std::vector<double> micros;
    double instances = 0, cmds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::FrameInput in = frame();
        if (g.state().isGameOver) { // an insect: start the level again
            g.gotoRoom(game::rm_game());
            g.runFrame({});
            g.state().hitActive = 0;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        g.runFrame(in);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        instances += g.liveCount();
        cmds += static_cast<double>(g.displayList().cmds.size());
    }
    const double n = static_cast<double>(micros.size());
    state.counters["median_us"] = median(micros);
    state.counters["instances"] = n ? instances / n : 0;
    state.counters["draw_cmds"] = n ? cmds / n : 0;
    fs::remove_all(dir);
}
BENCHMARK(BM_BusyOuterSpaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Whole headless sessions as `--headless --autoplay` runs them: start-up, the title, the
// autopilot's runs of the selected level, crashes and new runs, 30 000 frames each.
void BM_HeadlessAutoplay(benchmark::State& state) {
    const long frames = 30000;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = scratchDir("autoplay");
        app::Options o;
        o.headless = true;
        o.autoplay = true;
        o.frames = frames;
        o.seed = 3;
        o.dataDir = (dir / "data").string();
        o.assetsDir = OVRA_TEST_DATA_DIR;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int status = app::runHeadless(o, nullptr);
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (status != 0) state.SkipWithError("the headless session failed");
        state.counters["fps"] = static_cast<double>(frames) / std::chrono::duration<double>(t1 - t0).count();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessAutoplay)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
