// The game in a window: SDL2 video, sound and input around one game, stepped at the room's
// speed whatever the display's refresh rate.
#include "app/desktop_loop.hpp"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/timeline.hpp"
#include "engine/sdl/desktop_services.hpp"
#include "engine/sdl/fixed_step.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/sdl_input.hpp"
#include "engine/sdl/ttf_fonts.hpp"
#include "startup/game.hpp"

namespace app {

namespace {

void say(const std::string& m) {
    std::fprintf(stderr, "ovra-balloon: %s\n", m.c_str());
}

// Seconds since the kernel started this process (its start time has a resolution of 10 ms);
// used only for the start-up figures.
double secondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long start = 0;
    rest >> start;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - static_cast<double>(start) / sysconf(_SC_CLK_TCK);
}

std::uint64_t clockSeed() {
    // The clock only picks the seed; nothing in the game reads it afterwards.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1000000000ull;
}

// Everything a windowed session holds. The platform pieces are made before the game and go
// after it; the game is unhooked from them first.
class DesktopSession {
public:
    explicit DesktopSession(const Options& o, const char* argv0) : opts_(o), argv0_(argv0) {}
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool open();
    // One turn of the loop: gather input, run the logic steps that are due, draw and present.
    // Never blocks except on the display's vsync, so a browser's frame callback can call it.
    // False once the session is over.
    bool iterate();
    // Without a working vsync: sleeps until the next logic step is due.
    void idle();

private:
    void drain(); // the events queued since the last call
    void runSteps(int steps);
    void present();
    void toggleFullscreen();
    void saveRecording();
    void rememberWindow();

    const Options& opts_;
    const char* argv0_;
    std::uint64_t seed_ = 0;
    engine::sdl::TtfFonts fonts_;
    std::unique_ptr<engine::sdl::SdlAudio> audio_;
    engine::sdl::DesktopServices services_;
    std::unique_ptr<game::Game> game_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer_;
    std::unique_ptr<engine::sdl::FixedStep> clock_;
    engine::sdl::InputTranslator input_;
    engine::FrameInput pending_; // gathered since the last logic step
    std::unique_ptr<TimelineRecorder> recorder_;
    bool quit_ = false;
    bool vsync_ = false;
    int presents_ = 0;
    std::uint64_t firstPresentTicks_ = 0;
    double benchSeconds_ = 0; // OVRA_BENCH_EXIT_AFTER: report start-up and leave after this long
    bool sawSprites_ = false;
};

DesktopSession::~DesktopSession() {
    saveRecording();
    if (game_ && window_) {
        rememberWindow();
        game_->savePreferences();
    }
    if (game_) {
        game_->setAudio(nullptr);
        game_->setServices(nullptr);
        game_->setFontMetrics(nullptr);
        game_.reset();
    }
    renderer_.reset(); // its textures go before the renderer that made them
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.reset();
    SDL_Quit();
}

bool DesktopSession::open() {
    if (const char* b = std::getenv("OVRA_BENCH_EXIT_AFTER"); b && *b) benchSeconds_ = std::atof(b);
    const std::string assets = resolveAssetsDir(opts_, argv0_);
    // The atlas index is read, and its shared pages decoded (each on a thread of its own), while
    // the window and its renderer open; the other pages wait until something is drawn from them.
    struct AtlasLoad {
        std::shared_ptr<engine::SpriteAtlas> atlas;
        std::string error;
        engine::sdl::PageDecodes pages;
    };
    auto atlasLoad = std::async(std::launch::async, [assets] {
        AtlasLoad a;
        a.atlas = engine::SpriteAtlas::load(assets, a.error);
        if (a.atlas) a.pages = engine::sdl::decodeSharedPages(*a.atlas);
        return a;
    });

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        say(std::string("cannot start the display: ") + SDL_GetError());
        return false;
    }
    seed_ = opts_.seed ? *opts_.seed : clockSeed();
    services_.setPlatform(opts_.platform);
    services_.forceNetwork(opts_.network);
    std::error_code ec;
    std::filesystem::create_directories(resolveDataDir(opts_), ec);
    game_ =
        std::make_unique<game::Game>(game::GameConfig{resolveDataDir(opts_), game::defaultPreferencesFile()});
    const game::Preferences& prefs = game_->preferences();
    game_->seed(seed_);
    game_->setServices(&services_);
    game_->setFontMetrics(&fonts_);
    game_->debugOverlay = opts_.debugOverlay;
    if (!opts_.recordFile.empty()) recorder_ = std::make_unique<TimelineRecorder>(seed_);

    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1280, 1024};
    int w = 0, h = 0;
    engine::sdl::initialWindowSize(usable.w, usable.h, 480, 600, w, h);
    // A size the player left the window at last time comes back, as far as this screen allows.
    const bool playerSized = prefs.windowWidth > 0 && prefs.windowHeight > 0;
    if (playerSized) {
        w = std::max(game::kMinWindowWidth, std::min(prefs.windowWidth, usable.w));
        h = std::max(game::kMinWindowHeight, std::min(prefs.windowHeight, usable.h));
    }
    const bool fullscreen = opts_.fullscreen.value_or(prefs.fullscreen);
    window_ = SDL_CreateWindow("Ovra Balloon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        say(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, game::kMinWindowWidth, game::kMinWindowHeight);
    services_.setWindow(window_, playerSized);
    // Fullscreen only once the windowed size is known, so leaving it goes back to that size.
    if (fullscreen) services_.setFullscreen(true);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdlRenderer_) {
        say(std::string("cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    renderer_ = std::make_unique<engine::sdl::Renderer>(sdlRenderer_, fonts_);
    AtlasLoad atlas = atlasLoad.get();
    std::string error;
    if (!atlas.atlas) {
        say(atlas.error + "; running without sprites");
    } else {
        game_->setAtlas(atlas.atlas);
        if (!renderer_->loadAtlas(*atlas.atlas, error, std::move(atlas.pages))) say(error);
    }

    // The sound device opens on a thread of its own (see SdlAudio), and only once the first
    // frame is on the screen: probing for it and loading the mixer's libraries slowed the
    // window's start-up down when they ran beside it. The game plays silently until then.
    audio_ = std::make_unique<engine::sdl::SdlAudio>(std::filesystem::path(assets) / "audio", true, false);
    game_->setAudio(audio_.get());
    game_->applyVolumes();
    game_->begin();
    clock_ = std::make_unique<engine::sdl::FixedStep>(game_->roomSpeed(), SDL_GetPerformanceFrequency());
    clock_->advance(SDL_GetPerformanceCounter());
    return true;
}

void DesktopSession::drain() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const auto box = engine::sdl::Letterbox::fit(ww, wh, game_->roomWidth(), game_->roomHeight());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (input_.handle(e, box, ww, wh, pending_)) {
        case engine::sdl::WindowAction::Quit:
            // The game ends at the end of its next step, with its game end events.
            quit_ = true;
            game_->endGame();
            break;
        case engine::sdl::WindowAction::ToggleFullscreen:
            toggleFullscreen();
            break;
        case engine::sdl::WindowAction::None:
            break;
        }
    }
}

// Input gathered since the last step goes to the next one, all of it and in order, so a press
// and its release between two steps both arrive.
void DesktopSession::runSteps(int steps) {
    for (int i = 0; i < steps && !game_->ended(); ++i) {
        engine::FrameInput in = std::move(pending_);
        pending_.events.clear();
        if (recorder_) {
            recorder_->record(static_cast<long>(game_->frameNumber() + 1), in);
            if ((game_->frameNumber() + 1) % 300 == 0) saveRecording();
        }
        game_->runFrame(in);
    }
}

void DesktopSession::present() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh); // drawable pixels: more than the window on HiDPI
    renderer_->render(game_->displayList(), ow, oh, game_->roomWidth(), game_->roomHeight());
    SDL_RenderPresent(sdlRenderer_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (benchSeconds_ > 0 && !sawSprites_ && renderer_->atlasPages().loadedPages() > 0) {
        // The first frames may draw nothing from the atlas; this one waited for its pages.
        sawSprites_ = true;
        std::printf("first frame with sprites presented %.1f ms after the process started\n",
                    secondsSinceProcessStart() * 1000);
    }
    if (++presents_ == 1) {
        firstPresentTicks_ = now;
        audio_->openDevice();
        if (benchSeconds_ > 0)
            std::printf("first frame presented %.1f ms after the process started\n",
                        secondsSinceProcessStart() * 1000);
    } else if (presents_ == 61 && vsync_) {
        // A display that has no vertical blank (a virtual one) returns at once from every
        // present: then the loop sleeps between steps instead of spinning.
        const double avg = static_cast<double>(now - firstPresentTicks_) / SDL_GetPerformanceFrequency() / 60;
        if (avg < 0.004) vsync_ = false;
    }
}

bool DesktopSession::iterate() {
    drain();
    audio_->poll();
    clock_->setRate(game_->roomSpeed());
    runSteps(clock_->advance(SDL_GetPerformanceCounter()));
    if (game_->ended()) return false;
    present();
    if (benchSeconds_ > 0 && secondsSinceProcessStart() >= benchSeconds_) return false;
    return true;
}

void DesktopSession::idle() {
    if (vsync_) return;
    const std::uint64_t ticks = clock_->ticksToNextStep();
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const auto ms = static_cast<Uint32>((ticks * 1000 + freq - 1) / freq); // rounded up: wake after the step
    SDL_Delay(ms > 0 ? ms : 1);
}

// F11 or Alt+Enter: the player's choice, remembered for the next start.
void DesktopSession::toggleFullscreen() {
    const bool full = !services_.fullscreen();
    services_.setFullscreen(full);
    game_->preferences().fullscreen = full;
}

// The windowed size goes into the preferences (a fullscreen window keeps the size it had before).
void DesktopSession::rememberWindow() {
    int w = 0, h = 0;
    services_.windowedSize(w, h);
    if (w >= game::kMinWindowWidth && h >= game::kMinWindowHeight) {
        game_->preferences().windowWidth = w;
        game_->preferences().windowHeight = h;
    }
}

void DesktopSession::saveRecording() {
    std::string error;
    if (recorder_ && !recorder_->save(opts_.recordFile, error)) say(error);
}

} // namespace

int runDesktop(const Options& opts, const char* argv0) {
    DesktopSession session(opts, argv0);
    if (!session.open()) return 1;
    while (session.iterate())
        session.idle();
    return 0;
}

} // namespace app
