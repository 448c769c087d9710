// Cost of the game's own frames: busy runs (logic and display list, no rendering) of Outer Space
// and of the dressed weather levels under rain or snow, and whole headless sessions played by the
// autopilot, in frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/autopilot.hpp"
#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "bench_files.hpp"
#include "engine/contact_shape.hpp"
#include "run/o_balloon.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "startup/game.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace {

namespace fs = std::filesystem;

using bench::median;
using bench::scratchDir;

// A weather level's sky kept raining or snowing for as long as the benchmark runs.
enum class Sky { AsItComes, Rain, Snow };
void keepWeather(game::Game& g, Sky sky) {
    if (sky == Sky::AsItComes) return;
    g.forEach<game::o_ctr_weather>([&](game::o_ctr_weather& w) {
        w.rainOn = sky == Sky::Rain ? 1 : 0;
        w.snowOn = sky == Sky::Snow ? 1 : 0;
        w.obstStart = runVars(g.state()).obstPassed + 1;
    });
}

// One frame of a level in full flight: columns, hazards, coins, the power-ups, the balloon's puffs
// and the level's scenery (and weather), with the autopilot flying (its planning is left out of
// the time) and hits switched off so the run never ends. Reports the median frame, which no stray
// slow frame moves.
void busyFrame(benchmark::State& state, int level, Sky sky) {
    const fs::path dir = scratchDir("busy" + std::to_string(level));
    std::string error;
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
    game::Game g(game::GameConfig{dir});
    if (atlas) g.setAtlas(atlas);
    g.seed(5);
    g.begin();
    g.runFrame({});
    game::saveSelLevel(g, level);
    g.gotoRoom(game::rm_game());
    g.runFrame({});
    startUpVars(g.state()).hitActive = 0;
    auto pilot = app::makeAutopilot();
    auto frame = [&] {
        engine::FrameInput in;
        pilot(g, in);
        return in;
    };
    for (int i = 0; i < 1200; ++i) {
        keepWeather(g, sky);
        g.runFrame(frame()); // well into the level: everything is out, the sky full of rain or snow
    }

    std::vector<double> micros, contactMicros;
    std::vector<engine::World::Contact> contacts;
    double instances = 0, cmds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::FrameInput in = frame();
        if (runVars(g.state()).isGameOver) { // an insect: start the level again
            g.gotoRoom(game::rm_game());
            g.runFrame({});
            startUpVars(g.state()).hitActive = 0;
        }
        keepWeather(g, sky);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        g.runFrame(in);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // The contact pass alone, over the frame's instances as they now stand (outside the
        // frame's time: it is part of it already).
        state.PauseTiming();
        const auto c0 = std::chrono::steady_clock::now();
        g.findContacts(contacts);
        const auto c1 = std::chrono::steady_clock::now();
        contactMicros.push_back(std::chrono::duration<double, std::micro>(c1 - c0).count());
        state.ResumeTiming();
        instances += g.liveCount();
        cmds += static_cast<double>(g.displayList().cmds.size());
    }
    const double n = static_cast<double>(micros.size());
    state.counters["median_us"] = median(micros);
    state.counters["contact_median_us"] = median(contactMicros);
    std::sort(contactMicros.begin(), contactMicros.end());
    state.counters["contact_p99_us"] =
        contactMicros.empty() ? 0 : contactMicros[contactMicros.size() * 99 / 100];
    state.counters["instances"] = n ? instances / n : 0;
    state.counters["draw_cmds"] = n ? cmds / n : 0;
    fs::remove_all(dir);
}

void BM_BusyOuterSpaceFrame(benchmark::State& state) {
    busyFrame(state, 5, Sky::AsItComes);
}
BENCHMARK(BM_BusyOuterSpaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The busiest dressed levels: Mountain Village's scenery under rain, and under snow (whose flakes
// stay longest in the air), and Ancient City's under rain.
void BM_BusyRainyMountainFrame(benchmark::State& state) {
    busyFrame(state, 4, Sky::Rain);
}
BENCHMARK(BM_BusyRainyMountainFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
void BM_BusySnowyMountainFrame(benchmark::State& state) {
    busyFrame(state, 4, Sky::Snow);
}
BENCHMARK(BM_BusySnowyMountainFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
void BM_BusyRainyAncientCityFrame(benchmark::State& state) {
    busyFrame(state, 3, Sky::Rain);
}
BENCHMARK(BM_BusyRainyAncientCityFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
// The pixel test of a close call, the dearest contact test there is: the balloon beside a
// sword's blade, their bounds overlapping by 10 px but their ink apart, so every solid pixel of
// the balloon in the shared part is looked at and none meets the blade. Argument 1: the smaller
// balloon (0.7), whose pixels no longer line up with the blade's and are looked up one by one.
void BM_CloseCallInkTest(benchmark::State& state) {
    std::string error;
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
    if (!atlas || !atlas->find("spr_balloon") || !atlas->find("spr_swordUp")) {
        state.SkipWithError("the built atlas has no balloon or sword");
        return;
    }
    engine::ContactShape balloon, sword;
    balloon.sprite = atlas->find("spr_balloon");
    sword.sprite = atlas->find("spr_swordUp");
    balloon.x = 100, balloon.y = 300;
    if (state.range(0) == 1) balloon.xscale = balloon.yscale = 0.7;
    sword.y = 300;
    // Slide the sword in from the right until the two touch, then back off by a pixel.
    sword.x = 160;
    while (!balloon.touches(sword) && sword.x > 100)
        sword.x -= 0.25;
    sword.x += 1;
    const engine::Rect shared{std::max(balloon.bounds().left, sword.bounds().left), 0,
                              std::min(balloon.bounds().right, sword.bounds().right), 0};
    bool touching = false;
    for (auto _ : state) {
        touching = balloon.touches(sword);
        benchmark::DoNotOptimize(touching);
    }
    state.counters["bounds_overlap_px"] = shared.right - shared.left;
    if (touching) state.SkipWithError("the close call touches");
}
BENCHMARK(BM_CloseCallInkTest)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

// Whole headless sessions as `--headless --autoplay` runs them: start-up, the title, the
// autopilot's runs of the selected level (the argument; 0 = as a first launch selects it),
// crashes and new runs, 30 000 frames each.
void BM_HeadlessAutoplay(benchmark::State& state) {
    const long frames = 30000;
    const auto level = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = scratchDir("autoplay");
        if (level > 0) {
            fs::create_directories(dir / "data");
            std::ofstream(dir / "data" / "ovra_balloon_20.ovra") << "[Temp]\nTemp3=" << level << "\n";
        }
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
BENCHMARK(BM_HeadlessAutoplay)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->Arg(0)
    ->Arg(3)
    ->Arg(4);

} // namespace

BENCHMARK_MAIN();
