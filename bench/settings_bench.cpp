// A large settings file (the size limit is 64 MiB): the game reads it once, keeps it in memory and
// writes it only when a value changes, so play runs at its normal speed whatever the file's size.
// The argument is the file's size in MB (0: a first launch, no file). Figures: the frames of runs
// started again and again (each start reads the selected level), the one read at start-up, and
// one write of a changed value (the price every real write pays).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/autopilot.hpp"
#include "bench_files.hpp"
#include "engine/sprite.hpp"
#include "startup/game.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace {

namespace fs = std::filesystem;

using bench::median;
using bench::scratchDir;

// A settings file of about `mb` MB in the store's own form: the game's own sections, then a
// section of notes of 200 bytes a key (many keys are the dearest kind of file to read and write).
fs::path makeSettingsFile(const fs::path& dir, long mb) {
    const fs::path file = dir / "ovra_balloon_20.ovra";
    if (mb == 0) return file;
    std::string text =
        "[Settings]\nsoundOn=\"1\"\n\n[Temp]\nTemp3=\"2\"\n\n[Level2]\ninit3=\"x\"\n\n[Notes]\n";
    const std::string note = "=\"" + std::string(200, 'n') + "\"\n";
    const std::size_t want = static_cast<std::size_t>(mb) * 1000 * 1000;
    for (long k = 0; text.size() < want; ++k)
        text += "n" + std::to_string(k) + note;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

void BM_RunFramesWithSettingsFile(benchmark::State& state) {
    const long mb = state.range(0);
    const fs::path dir = scratchDir("settings" + std::to_string(mb));
    makeSettingsFile(dir, mb);
    std::string error;
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
    game::Game g(game::GameConfig{dir});
    if (atlas) g.setAtlas(atlas);
    g.seed(5);
    const auto r0 = std::chrono::steady_clock::now();
    g.begin();
    g.runFrame({}); // start-up reads the file, the title opens
    const auto r1 = std::chrono::steady_clock::now();
    auto pilot = app::makeAutopilot();
    const auto startRun = [&] {
        g.gotoRoom(game::rm_game());
        g.runFrame({});
        startUpVars(g.state()).hitActive = 0; // no crash: a run's end is a write, timed below on its own
    };
    startRun();
    std::vector<double> micros;
    long frames = 0;
    double instances = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frames % 300 == 0 || runVars(g.state()).isGameOver) startRun(); // a run start reads the store
        engine::FrameInput in;
        pilot(g, in);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        g.runFrame(in);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        instances += static_cast<double>(g.liveCount());
    }
    if (!atlas) state.SkipWithError(("no atlas: " + error).c_str());
    state.counters["instances"] = micros.empty() ? 0 : instances / static_cast<double>(micros.size());
    state.counters["median_us"] = median(micros);
    state.counters["max_us"] = micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
    state.counters["startup_read_ms"] = std::chrono::duration<double, std::milli>(r1 - r0).count();

    // One real write: a changed coin count, as a run's end stores it.
    const auto w0 = std::chrono::steady_clock::now();
    game::saveCoins(g, game::loadCoins(g) + 1);
    const auto w1 = std::chrono::steady_clock::now();
    state.counters["one_write_ms"] = std::chrono::duration<double, std::milli>(w1 - w0).count();
    fs::remove_all(dir);
}
BENCHMARK(BM_RunFramesWithSettingsFile)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(60)->Iterations(4000);

} // namespace

BENCHMARK_MAIN();
