// The headless runner: the game with no window, driven frame by frame from an input timeline,
// tracing what happens, dumping state and rendering screenshots on request. Everything it does
// depends only on the seed and the input, so two runs of one session give the same bytes.
#include "app/headless_runner.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "app/autopilot.hpp"
#include "app/instance_lock.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "app/timeline.hpp"
#include "app/timeline_input.hpp"
#include "app/trace_file.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/sdl/screenshot_renderer.hpp"
#include "save/records.hpp"
#include "startup/records/replay_watch.hpp"
#include "startup/rooms.hpp"

namespace app {

namespace {

void say(const std::string& message) {
    std::fprintf(stderr, "ovra-balloon: %s\n", message.c_str());
}

} // namespace

Autopilot builtInAutopilot() {
    return makeAutopilot();
}

int runHeadless(const Options& opts, const char* argv0) {
    return runHeadless(opts, argv0, builtInAutopilot());
}

int runHeadless(const Options& o, const char* argv0, const Autopilot& autopilot) {
    // Refuse bad input before anything runs, so a half-run session never writes a trace.
    Timeline timeline;
    if (!o.inputFile.empty()) {
        std::string error;
        if (!loadTimeline(o.inputFile, timeline, error)) {
            say(error);
            return 2;
        }
    }
    if (o.autoplay && !autopilot) {
        say("no autopilot is available in this build");
        return 2;
    }
    const std::uint64_t seed = o.seed ? *o.seed : timeline.seed.value_or(1);
    const long frames = o.frames.value_or(kDefaultFrames);

    // One game per settings folder, headless too: a running game keeps the file in memory and
    // would overwrite what this session saved.
    const InstanceLock lock(resolveDataDir(o));
    if (const int refused = playOrRefuse(lock)) return refused;

    TimelineInput input(timeline);
    engine::headless::HeadlessConfig config;
    config.assetsDir = resolveAssetsDir(o, argv0);
    config.platform = o.platform;
    config.network = o.network.value_or(false);
    config.pictureScale = o.screenshotScale;
    config.input = &input;
    config.sprites = o.sprites;
    engine::headless::HeadlessBackend* backend = nullptr; // the session's
    Session s(game::GameConfig{resolveDataDir(o)}, [&](game::Game& game) {
        auto made = std::make_unique<engine::headless::HeadlessBackend>(game, config);
        backend = made.get();
        return made;
    });
    // An assets folder without its atlas is a bad command line, not a game without pictures.
    if (o.sprites && !backend->atlas()) {
        say(backend->atlasError() + " (--no-sprites runs without it)");
        return 2;
    }
    if (!backend->audioError().empty())
        say(backend->audioError() + "; every sound counts as one second long");
    TraceFile trace;
    if (!o.traceFile.empty()) {
        std::string error;
        if (!trace.open(o.traceFile, error)) {
            say(error);
            return 1;
        }
    }
    game::Game& game = s.game();
    game.seed(seed);
    game.debugOverlay = o.debugOverlay;
    if (!o.traceFile.empty()) game.setTrace(&trace);

    const std::set<long> dumpAt(o.stateAt.begin(), o.stateAt.end());
    std::unique_ptr<TimelineRecorder> recorder;
    if (!o.recordFile.empty()) recorder = std::make_unique<TimelineRecorder>(seed);
    int status = 0;

    // Frame 0 is the state after start-up, before the first frame runs.
    auto afterFrame = [&](long f) {
        if (dumpAt.count(f)) {
            const std::string line =
                dumpState(game).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
        for (const auto& [at, png] : o.screenshots) {
            if (at != f) continue;
            std::string shotError;
            // One output pixel per room pixel: the picture is the room as laid out, the frame as
            // its logic step drew it (never a moment between two steps).
            if (!s.draw(1.0, shotError) || !backend->screenshots().save(png, shotError)) {
                say("screenshot of frame " + std::to_string(f) + ": " + shotError);
                status = 1;
            }
        }
    };

    game.begin();
    afterFrame(0);
    game::ReplayWatch& watch = game.watch();
    bool watchAsked = false;
    for (long f = 1; f <= frames && !game.ended(); ++f) {
        if (o.watch && !watchAsked && game.room() == &game::rm_start()) {
            watchAsked = true;
            if (!watch.start(*o.watch - 1))
                say("level " + std::to_string(*o.watch) + " has no best run that can be watched");
        }
        engine::FrameInput in;
        s.pollInput(in); // frame f's events from the timeline
        if (o.autoplay) autopilot(game, in);
        if (recorder) recorder->record(f, in);
        game.runFrame(in);
        afterFrame(f);
    }
    std::fflush(stdout);
    using Outcome = game::ReplayWatch::Outcome;
    if (const Outcome end = watch.result(); o.watch || end != Outcome::None) {
        const std::string score = std::to_string(watch.lastScore());
        say(end == Outcome::Matched ? "the replay matched its stored run, score " + score
            : end == Outcome::Mismatched
                ? std::string("the replay did not match its stored run and was stopped")
            : end == Outcome::Left ? "the replay was left before its end, score " + score
                                   : std::string("the replay had not ended by the last frame"));
    }

    std::string error;
    if (recorder && !recorder->save(o.recordFile, error)) {
        say(error);
        status = 1;
    }
    game.setTrace(nullptr);
    if (!trace.close(error)) {
        say(error);
        status = 1;
    }
    return status;
}

} // namespace app
