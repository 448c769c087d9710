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
#include "app/state_dump.hpp"
#include "app/timeline.hpp"
#include "app/trace_file.hpp"
#include "engine/headless/recording_audio.hpp"
#include "engine/headless/recording_services.hpp"
#include "engine/sdl/screenshot.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace app {

namespace {

void say(const std::string& message) {
    std::fprintf(stderr, "ovra-balloon: %s\n", message.c_str());
}

// Everything a headless session wires into the game. The game is built first and torn down
// last; the platform pieces are unhooked from it before they go.
struct Session {
    explicit Session(const Options& o)
        : game(game::GameConfig{resolveDataDir(o)}), audio(game), services(game), metrics(makeFontMetrics()) {
        game.setAudio(&audio);
        game.setServices(&services);
        game.setFontMetrics(metrics.get());
    }
    ~Session() {
        game.setTrace(nullptr);
        game.setAudio(nullptr);
        game.setServices(nullptr);
        game.setFontMetrics(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    game::Game game;
    engine::headless::RecordingAudio audio;
    engine::headless::RecordingServices services;
    std::unique_ptr<engine::FontMetrics> metrics;
};

} // namespace

Autopilot builtInAutopilot() {
    return makeAutopilot();
}

std::unique_ptr<engine::FontMetrics> makeFontMetrics() {
    return std::make_unique<engine::sdl::TtfFonts>();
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

    std::error_code ec;
    std::filesystem::create_directories(resolveDataDir(o), ec); // the save layer reports what fails

    TraceFile trace;
    if (!o.traceFile.empty()) {
        std::string error;
        if (!trace.open(o.traceFile, error)) {
            say(error);
            return 1;
        }
    }

    Session s(o);
    const std::string assets = resolveAssetsDir(o, argv0);
    std::string error;
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::load(assets, error);
    if (atlas)
        s.game.setAtlas(atlas);
    else
        say(error + "; running without sprites");
    if (std::string audioError; !s.audio.loadIndex(std::filesystem::path(assets) / "audio", audioError))
        say(audioError + "; every sound counts as one second long");
    s.services.setPlatform(o.platform);
    s.services.setNetwork(o.network.value_or(false));
    s.game.seed(seed);
    s.game.debugOverlay = o.debugOverlay;
    if (!o.traceFile.empty()) s.game.setTrace(&trace);

    const std::set<long> dumpAt(o.stateAt.begin(), o.stateAt.end());
    const engine::SpriteAtlas noSprites;
    std::unique_ptr<TimelineRecorder> recorder;
    if (!o.recordFile.empty()) recorder = std::make_unique<TimelineRecorder>(seed);
    int status = 0;

    // Frame 0 is the state after start-up, before the first frame runs.
    auto afterFrame = [&](long f) {
        if (dumpAt.count(f)) {
            const std::string line =
                dumpState(s.game).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
        for (const auto& [at, png] : o.screenshots) {
            if (at != f) continue;
            std::string shotError;
            // One output pixel per room pixel: the picture is the room as laid out.
            if (!engine::sdl::saveScreenshot(s.game.displayList(), atlas ? *atlas : noSprites,
                                             s.game.roomWidth(), s.game.roomHeight(), 1, png, shotError)) {
                say("screenshot of frame " + std::to_string(f) + ": " + shotError);
                status = 1;
            }
        }
    };

    s.game.begin();
    afterFrame(0);
    std::size_t cursor = 0;
    for (long f = 1; f <= frames && !s.game.ended(); ++f) {
        engine::FrameInput input = timeline.eventsAt(f, cursor);
        if (o.autoplay) autopilot(s.game, input);
        if (recorder) recorder->record(f, input);
        s.game.runFrame(input);
        afterFrame(f);
    }
    std::fflush(stdout);

    if (recorder && !recorder->save(o.recordFile, error)) {
        say(error);
        status = 1;
    }
    s.game.setTrace(nullptr);
    if (!trace.close(error)) {
        say(error);
        status = 1;
    }
    return status;
}

} // namespace app
