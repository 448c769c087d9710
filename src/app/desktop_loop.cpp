// The game in a window: the desktop backend (SDL2 video, sound and input) under one game, stepped
// at the room's speed whatever the display's refresh rate.
#include "app/desktop_loop.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/session.hpp"
#include "app/timeline.hpp"
#include "engine/sdl/desktop_backend.hpp"
#include "engine/sdl/fixed_step.hpp"

namespace app {

namespace {

void say(const std::string& m) {
    std::fprintf(stderr, "ovra-balloon: %s\n", m.c_str());
}

std::uint64_t clockSeed() {
    // The clock only picks the seed; nothing in the game reads it afterwards.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1000000000ull;
}

// The loop around one windowed session.
class DesktopLoop {
public:
    DesktopLoop(const Options& o, const char* argv0, DesktopWatcher* watcher)
        : opts_(o), argv0_(argv0), watcher_(watcher) {}
    ~DesktopLoop() { saveRecording(); }
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    bool open();
    // One turn of the loop: gather input, run the logic steps that are due, draw and present.
    // Never blocks except on the display's vsync, so a browser's frame callback can call it.
    // False once the session is over.
    bool iterate();
    // Without a working vsync: sleeps until the next logic step is due.
    void idle();

private:
    void runSteps(int steps);
    void present();
    void saveRecording();

    const Options& opts_;
    const char* argv0_;
    DesktopWatcher* watcher_;
    std::uint64_t seed_ = 0;
    std::unique_ptr<Session> session_;
    engine::sdl::DesktopBackend* backend_ = nullptr; // the session's
    std::unique_ptr<engine::sdl::FixedStep> clock_;
    engine::FrameInput pending_; // gathered since the last logic step
    std::unique_ptr<TimelineRecorder> recorder_;
    bool vsync_ = false;
    int presents_ = 0;
    std::uint64_t firstPresentTicks_ = 0;
};

bool DesktopLoop::open() {
    engine::sdl::DesktopConfig config;
    config.assetsDir = resolveAssetsDir(opts_, argv0_);
    config.platform = opts_.platform;
    config.network = opts_.network;
    std::string error;
    session_ = std::make_unique<Session>(resolveDataDir(opts_), [&](game::Game&) {
        auto backend = engine::sdl::DesktopBackend::open(config, error);
        backend_ = backend.get();
        return backend;
    });
    if (!session_->opened()) {
        say(error);
        return false;
    }
    game::Game& game = session_->game();
    seed_ = opts_.seed ? *opts_.seed : clockSeed();
    game.seed(seed_);
    game.debugOverlay = opts_.debugOverlay;
    if (!opts_.recordFile.empty()) recorder_ = std::make_unique<TimelineRecorder>(seed_);
    vsync_ = backend_->window().vsync();
    game.begin();
    clock_ = std::make_unique<engine::sdl::FixedStep>(game.roomSpeed(), SDL_GetPerformanceFrequency());
    clock_->advance(SDL_GetPerformanceCounter());
    return true;
}

// Input gathered since the last step goes to the next one, all of it and in order, so a press
// and its release between two steps both arrive.
void DesktopLoop::runSteps(int steps) {
    game::Game& game = session_->game();
    for (int i = 0; i < steps && !game.ended(); ++i) {
        engine::FrameInput in = std::move(pending_);
        pending_.events.clear();
        if (recorder_) {
            recorder_->record(static_cast<long>(game.frameNumber() + 1), in);
            if ((game.frameNumber() + 1) % 300 == 0) saveRecording();
        }
        game.runFrame(in);
    }
}

void DesktopLoop::present() {
    std::string error;
    if (!session_->draw(1.0, error)) say(error);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (++presents_ == 1) {
        // The sound device starts opening only once the first frame is on the screen: probing
        // for it and loading the mixer's libraries slowed the window's start-up down when they
        // ran beside it. The game plays silently until then.
        firstPresentTicks_ = now;
        backend_->openSoundDevice();
    } else if (presents_ == 61 && vsync_) {
        // A display that has no vertical blank (a virtual one) returns at once from every
        // present: then the loop sleeps between steps instead of spinning.
        const double avg = static_cast<double>(now - firstPresentTicks_) / SDL_GetPerformanceFrequency() / 60;
        if (avg < 0.004) vsync_ = false;
    }
    if (watcher_) watcher_->presented(presents_, backend_->window().renderer().atlasPages().loadedPages());
}

bool DesktopLoop::iterate() {
    game::Game& game = session_->game();
    session_->pollInput(pending_);
    backend_->pollSoundDevice();
    clock_->setRate(game.roomSpeed());
    runSteps(clock_->advance(SDL_GetPerformanceCounter()));
    if (game.ended()) return false;
    present();
    return !watcher_ || watcher_->keepGoing();
}

void DesktopLoop::idle() {
    if (vsync_) return;
    const std::uint64_t ticks = clock_->ticksToNextStep();
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const auto ms = static_cast<Uint32>((ticks * 1000 + freq - 1) / freq); // rounded up: wake after the step
    SDL_Delay(ms > 0 ? ms : 1);
}

void DesktopLoop::saveRecording() {
    std::string error;
    if (recorder_ && !recorder_->save(opts_.recordFile, error)) say(error);
}

} // namespace

int runDesktop(const Options& opts, const char* argv0, DesktopWatcher* watcher) {
    DesktopLoop loop(opts, argv0, watcher);
    if (!loop.open()) return 1;
    while (loop.iterate())
        loop.idle();
    return 0;
}

} // namespace app
