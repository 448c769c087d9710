// The game in a window: the desktop backend (SDL2 video, sound and input) under one game, stepped
// at the room's speed whatever the display's refresh rate, and shown at the display's rate (see
// FramePacer).
#include "app/desktop_loop.hpp"

#include <SDL.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/autopilot.hpp"
#include "app/clock_seed.hpp"
#include "app/cursor_hider.hpp"
#include "app/frame_pacer.hpp"
#include "app/session.hpp"
#include "app/timeline.hpp"
#include "engine/sdl/desktop_backend.hpp"
#include "engine/sdl/fixed_step.hpp"
#include "save/preferences.hpp"
#include "startup/rooms.hpp"

namespace app {

namespace {

// The menu entry's name (dist/io.ovra.balloon.desktop), which docks match the window to.
constexpr const char* kDesktopId = "io.ovra.balloon";

void say(const std::string& m) {
    std::fprintf(stderr, "ovra-balloon: %s\n", m.c_str());
}

// The loop around one windowed session.
class DesktopLoop {
public:
    DesktopLoop(const Options& o, const char* argv0, DesktopWatcher* watcher)
        : opts_(o), argv0_(argv0), watcher_(watcher) {}
    ~DesktopLoop() {
        saveRecording();
        savePreferences();
    }
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Opens the window and starts the game; false with the exit code when it cannot.
    bool open(int& exitCode);
    // One turn of the loop: gather input, run the logic steps that are due, draw and present if
    // there is something new to show. Never blocks except on the display's vsync, so a browser's
    // frame callback can call it. False once the session is over.
    bool iterate();
    // Sleeps for as long as there is nothing to show: until the next logic step, or the next
    // display frame where presenting does not wait for one.
    void idle();

private:
    // Runs the steps; whether any of them drew something other than the frame before it.
    bool runSteps(int steps);
    void present();
    void saveRecording();
    void savePreferences();

    const Options& opts_;
    const char* argv0_;
    DesktopWatcher* watcher_;
    std::uint64_t seed_ = 0;
    std::unique_ptr<Session> session_;
    CursorHider cursor_;
    engine::sdl::DesktopBackend* backend_ = nullptr; // the session's
    std::unique_ptr<FramePacer> pacer_;
    engine::FrameInput pending_; // gathered since the last logic step
    std::unique_ptr<TimelineRecorder> recorder_;
    std::function<void(game::Game&, engine::FrameInput&)> autopilot_; // --autoplay
    bool changed_ = true; // something new to show since the last present
    bool moves_ = false;  // the last frame has motion in it
    bool presentedNow_ = false;
    int outW_ = 0, outH_ = 0;
    int presents_ = 0;
};

bool DesktopLoop::open(int& exitCode) {
    exitCode = 1;
    engine::sdl::nameWindowsAfter(kDesktopId);
    engine::sdl::DesktopConfig config;
    config.assetsDir = resolveAssetsDir(opts_, argv0_);
    config.platform = opts_.platform;
    config.network = opts_.network;
    config.sprites = opts_.sprites;
    std::string error;
    game::GameConfig gameConfig{resolveDataDir(opts_), game::defaultPreferencesFile()};
    session_ = std::make_unique<Session>(std::move(gameConfig), [&](game::Game& game) {
        // The window comes back at the size the player left it at, and fullscreen if they chose
        // it (--fullscreen / --windowed decide for this run only).
        const game::Preferences& prefs = game.preferences();
        config.windowWidth = prefs.windowWidth;
        config.windowHeight = prefs.windowHeight;
        config.minWidth = game::kMinWindowWidth;
        config.minHeight = game::kMinWindowHeight;
        config.fullscreen = opts_.fullscreen.value_or(prefs.fullscreen);
        auto backend = engine::sdl::DesktopBackend::open(config, error);
        backend_ = backend.get();
        return backend;
    });
    if (!session_->opened()) {
        say(error);
        return false;
    }
    if (opts_.sprites && !backend_->atlas()) {
        say(backend_->atlasError() + " (--no-sprites runs without it)");
        exitCode = 2;
        return false;
    }
    game::Game& game = session_->game();
    seed_ = opts_.seed ? *opts_.seed : clockSeed();
    game.seed(seed_);
    game.debugOverlay = opts_.debugOverlay;
    if (!opts_.recordFile.empty()) recorder_ = std::make_unique<TimelineRecorder>(seed_);
    if (opts_.autoplay) autopilot_ = makeAutopilot();
    game.applyVolumes();
    game.begin();
    // The boot room's steps draw nothing: they run at once, without waiting for real time, so the
    // first picture on the screen is the title. (Logic does not care when a step runs.)
    for (int i = 0; i < game.roomSpeed() && game.displayList().cmds.empty() && !game.ended(); ++i)
        runSteps(1);
    pacer_ = std::make_unique<FramePacer>(game.roomSpeed(), SDL_GetPerformanceFrequency());
    pacer_->setDisplay(backend_->window().vsync(), backend_->window().refreshRate());
    pacer_->stepsDue(SDL_GetPerformanceCounter());
    return true;
}

// The window's state goes into the preferences: fullscreen or not, and the windowed size (a
// fullscreen window keeps the size it had before). Where --fullscreen or --windowed decided,
// fullscreen is kept as it was saved unless the player switched it since.
void DesktopLoop::savePreferences() {
    if (!session_ || !session_->opened()) return;
    game::Game& game = session_->game();
    game::Preferences& prefs = game.preferences();
    const engine::sdl::DesktopServices& services = backend_->desktopServices();
    if (!opts_.fullscreen || services.fullscreenChosen()) prefs.fullscreen = services.fullscreen();
    int w = 0, h = 0;
    services.windowedSize(w, h);
    if (w >= game::kMinWindowWidth && h >= game::kMinWindowHeight) {
        prefs.windowWidth = w;
        prefs.windowHeight = h;
    }
    game.savePreferences();
}

// Input gathered since the last step goes to the next one, all of it and in order, so a press
// and its release between two steps both arrive.
bool DesktopLoop::runSteps(int steps) {
    game::Game& game = session_->game();
    bool changed = false;
    for (int i = 0; i < steps && !game.ended(); ++i) {
        engine::FrameInput in = std::move(pending_);
        pending_.events.clear();
        if (watcher_) watcher_->beforeStep(game, in);
        if (autopilot_) autopilot_(game, in);
        if (recorder_) {
            recorder_->record(static_cast<long>(game.frameNumber() + 1), in);
            if ((game.frameNumber() + 1) % 300 == 0) saveRecording();
        }
        game.runFrame(in);
        changed = changed || !game.drewAsBefore();
    }
    return changed;
}

void DesktopLoop::present() {
    std::string error;
    const double fraction = pacer_->stepFraction();
    if (!session_->draw(fraction, error)) say(error);
    pacer_->presented(SDL_GetPerformanceCounter());
    ++presents_;
    if (watcher_) {
        const game::Game& game = session_->game();
        watcher_->presented({presents_, backend_->window().renderer().atlasPages().loadedPages(),
                             &game.displayList(), game.frameNumber(), fraction});
    }
    // The sound device and the gamepads start only once the first frame is on the screen:
    // probing for them and loading the mixer's libraries slowed the window's start-up down when
    // they ran beside it. The game plays silently until then.
    if (presents_ == 1) backend_->startLateParts();
}

bool DesktopLoop::iterate() {
    game::Game& game = session_->game();
    const std::size_t polled = pending_.events.size();
    session_->pollInput(pending_);
    const bool inRun = game.room() == &game::rm_game();
    SDL_ShowCursor(
        cursor_.update(pending_, polled, inRun, SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency())
            ? SDL_ENABLE
            : SDL_DISABLE);
    backend_->pollSoundDevice();
    pacer_->setSmoothMotion(opts_.smoothMotion && game.preferences().smoothMotion);
    pacer_->setRate(game.stepRate());
    changed_ = runSteps(pacer_->stepsDue(SDL_GetPerformanceCounter())) || changed_;
    if (game.ended()) return false;
    int w = 0, h = 0;
    backend_->window().outputSize(w, h);
    if (w != outW_ || h != outH_ || backend_->windowInput().takeRedraw() ||
        backend_->window().wantsDraw(SDL_GetPerformanceCounter()))
        changed_ = true;
    outW_ = w, outH_ = h;
    moves_ = game.displayList().moves();
    presentedNow_ = pacer_->shouldPresent(changed_, moves_);
    if (presentedNow_) {
        present();
        changed_ = false;
    }
    return !watcher_ || watcher_->keepGoing();
}

void DesktopLoop::idle() {
    std::uint64_t ticks = pacer_->sleepTicks(SDL_GetPerformanceCounter(), moves_);
    if (ticks == 0 && !presentedNow_) ticks = 1; // nothing shown and nothing waited for: never spin
    if (ticks == 0) return;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const auto ms = static_cast<Uint32>((ticks * 1000 + freq - 1) / freq); // rounded up: wake after it
    SDL_Delay(ms > 0 ? ms : 1);
    pacer_->slept();
}

void DesktopLoop::saveRecording() {
    std::string error;
    if (recorder_ && !recorder_->save(opts_.recordFile, error)) say(error);
}

} // namespace

int runDesktop(const Options& opts, const char* argv0, DesktopWatcher* watcher) {
    DesktopLoop loop(opts, argv0, watcher);
    if (int exitCode = 0; !loop.open(exitCode)) return exitCode;
    while (loop.iterate())
        loop.idle();
    return 0;
}

} // namespace app
