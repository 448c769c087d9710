#include "engine/sdl/desktop_backend.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

namespace {
void say(const std::string& m) {
    std::fprintf(stderr, "ovra-balloon: %s\n", m.c_str());
}
} // namespace

void nameWindowsAfter(const char* desktopId) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", desktopId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopId, 0);
    SDL_SetHint("SDL_APP_ID", desktopId); // the same, where SDL reads it as a hint
}

bool aDisplay(const char* driver, const char* asked) {
    if (!driver) return false;
    const std::string_view d = driver;
    if (d != "offscreen" && d != "dummy") return true;
    // SDL_VIDEODRIVER may list several drivers, separated by commas.
    for (std::string_view rest = asked ? asked : ""; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (name.size() == d.size() && SDL_strncasecmp(name.data(), driver, d.size()) == 0) return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

DesktopBackend::SdlQuit::~SdlQuit() {
    SDL_Quit();
}

DesktopBackend::DesktopBackend(const DesktopConfig& config) : tasks_(makeTasks(config.threads)) {}

// The atlas index is read, then the pages it reads first decoded, one after the other on the same
// thread, while the window and its renderer open; the other pages, the shared ones (the menus)
// too, wait until something is drawn from them. The pages read first are shrunk as they are read,
// to what the window's size will want (`scale`). The font lists are read beside them. (A thread a
// page finished the pages sooner, but slowed the renderer's start, which the first frame waits
// for, by more: each thread's start, and the memory each maps and touches, hold up the renderer's
// own mapping of its libraries and code.)
void DesktopBackend::startJobs(const DesktopConfig& config, double scale) {
    fonts_ = std::make_unique<TtfFonts>(tasks_.get());
    if (!config.sprites) return;
    atlasLoad_ = tasks_->run([assets = config.assetsDir, scale] {
        AtlasLoad a;
        a.atlas = SpriteAtlas::load(assets, a.error);
        InlineTasks inOrder;
        if (a.atlas)
            a.pages = decodeSharedPages(*a.atlas, inOrder, true,
                                        AtlasTextures::resolutionFor(scale, a.atlas->scale()),
                                        SharedPages::WhenDrawn);
        return a;
    });
}

namespace {
// Large blocks (the renderer's textures, a megabyte and more) are mapped from the system and given
// back the moment they are freed. Left to itself, the C library raises that threshold after the
// first such block is freed, and keeps every later one for reuse: pages' worth of memory that
// the game would hold on to for good.
//
// And every thread allocates from the one heap: the threads that read the atlas index and the
// pages would each get a heap of their own, and keep the index and the freed bands' memory there
// for good, over half a megabyte beside the main heap's own free blocks. They allocate a few
// bands a page, so they seldom wait on each other for it.
void largeBlocksGoBackToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024); // a page's bands (a quarter of a megabyte) stay below
    mallopt(M_ARENA_MAX, 1);
#endif
}
} // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::open(const DesktopConfig& config, std::string& error) {
    largeBlocksGoBackToTheSystem(); // before the first page is read
    std::unique_ptr<DesktopBackend> b(new DesktopBackend(config));
    if (!b->start(config, error)) return nullptr;
    return b;
}

bool DesktopBackend::start(const DesktopConfig& config, std::string& error) {
    // SDL's video starts before the jobs do: beside them (their many small allocations, the
    // memory they map) it took a third longer, and the first frame waits for it, not for them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    if (!aDisplay(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        error = kNoDisplay;
        return false;
    }
    WindowSize size{config.windowWidth, config.windowHeight, config.minWidth, config.minHeight};
    startJobs(config, WindowRenderer::firstScale(size, config.fullscreen));
    services_.setPlatform(config.platform);
    services_.forceNetwork(config.network);
    window_ = WindowRenderer::open(config.title, *fonts_, size, error);
    if (!window_) return false;
    services_.setWindow(window_->window(), size.playerSized());
    // Fullscreen only once the windowed size is known, so leaving it goes back to that size.
    if (config.fullscreen) services_.openFullscreen();
    input_ = std::make_unique<WindowInput>(*window_, services_);
    SdlAudioOptions sound;
    sound.openAtOnce = false; // see startLateParts()
    sound.tasks = tasks_.get();
    audio_ = std::make_unique<SdlAudio>(config.assetsDir / "audio", std::move(sound));
    return true;
}

void DesktopBackend::startLateParts() {
    audio_->openDevice();
    input_->startGamepads();
}

DesktopBackend::~DesktopBackend() {
    audio_.reset();
    input_.reset();
    window_.reset();
}

std::shared_ptr<const SpriteAtlas> DesktopBackend::atlas() {
    if (!atlasLoad_.valid()) return atlas_;
    AtlasLoad load = atlasLoad_.get();
    if (!load.atlas) {
        atlasError_ = load.error;
        return atlas_;
    }
    std::string error;
    if (!window_->renderer().loadAtlas(*load.atlas, error, std::move(load.pages))) say(error);
    window_->renderer().decodeAheadOn(tasks_.get());
    atlas_ = std::move(load.atlas);
    return atlas_;
}

} // namespace engine::sdl
