// Smooth motion on simulated displays: a busy Outer Space run (the autopilot flying, hits off)
// paced by the window's FramePacer on a display of 60, 75, 120 or 144 Hz whose frames come at
// exact times, for a simulated minute. Reports how far the scenery moves on the screen from one
// picture to the next (ScrollMeter) and how often pictures are shown:
//   spread_pct   largest distance from the mean scroll per picture, % of the mean (goal ≤ 5)
//   mean_px      mean scroll per picture
//   pictures_s   pictures shown a second
// BM_Pacing is the window as it is now; BM_PacingNotSmooth with smooth motion off (one picture a
// step); BM_PacingAsBefore shows the logic frame as it is at every display frame, as the window
// did before smooth motion.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/autopilot.hpp"
#include "app/frame_pacer.hpp"
#include "scroll_meter.hpp"
#include "startup/game.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace {

namespace fs = std::filesystem;

enum class Mode { Smooth, NotSmooth, AsBefore };

void pace(benchmark::State& state, Mode mode) {
    const int hz = static_cast<int>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("ovra-pacing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
    for (auto _ : state) {
        game::Game g(game::GameConfig{dir});
        if (atlas) g.setAtlas(atlas);
        g.seed(5);
        g.begin();
        g.runFrame({});
        game::saveSelLevel(g, 5);
        g.gotoRoom(game::rm_game());
        g.runFrame({});
        auto pilot = app::makeAutopilot();
        constexpr std::uint64_t kNs = 1'000'000'000;
        app::FramePacer pacer(g.roomSpeed(), kNs);
        pacer.setSmoothMotion(mode == Mode::Smooth);
        pacer.setDisplay(true, hz);
        pacer.stepsDue(0);
        bench::ScrollMeter meter;
        long pictures = 0;
        const long frames = 60L * hz;
        for (long f = 1; f <= frames; ++f) {
            const std::uint64_t now = static_cast<std::uint64_t>(f) * kNs / static_cast<std::uint64_t>(hz);
            bool changed = false;
            for (int s = pacer.stepsDue(now); s > 0; --s) {
                startUpVars(g.state()).hitActive = 0;
                engine::FrameInput in;
                pilot(g, in);
                g.runFrame(in);
                changed = changed || !g.drewAsBefore();
            }
            const bool show = mode == Mode::AsBefore || pacer.shouldPresent(changed, g.displayList().moves());
            if (!show) continue;
            pacer.presented(now);
            ++pictures;
            meter.shown(g.displayList(), mode == Mode::AsBefore ? 1.0 : pacer.stepFraction(),
                        static_cast<double>(now) / 1e6);
        }
        state.counters["spread_pct"] = meter.spread() * 100;
        state.counters["mean_px"] = meter.meanDistance();
        state.counters["pictures_s"] = static_cast<double>(pictures) / 60;
        state.SetLabel(meter.report());
    }
    fs::remove_all(dir);
}

void BM_Pacing(benchmark::State& state) {
    pace(state, Mode::Smooth);
}
void BM_PacingNotSmooth(benchmark::State& state) {
    pace(state, Mode::NotSmooth);
}
void BM_PacingAsBefore(benchmark::State& state) {
    pace(state, Mode::AsBefore);
}
BENCHMARK(BM_Pacing)->Arg(60)->Arg(75)->Arg(120)->Arg(144)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacingNotSmooth)->Arg(60)->Arg(144)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacingAsBefore)->Arg(60)->Arg(75)->Arg(144)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
