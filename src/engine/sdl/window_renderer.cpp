/*
 * Opens the game's window with an SDL renderer, then draws and presents one frame per draw() call.
 * open() sizes the window with firstSize(), which firstScale() also uses to tell the scale before
 * a window exists. takeScreenshot() only sets a flag: the next draw() saves the picture and starts
 * a timed notice, shown over the frames and in the window title until a later draw() finds it
 * expired.
 */
#include "engine/sdl/window_renderer.hpp"

#include <algorithm>

#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/screenshot_key.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace engine::sdl {

namespace {
constexpr int kRoomW = 480, kRoomH = 600; // the window's first size is chosen for the game's rooms
}

void WindowRenderer::firstSize(const WindowSize& size, int& width, int& height) {
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1280, 1024};
    initialWindowSize(usable.w, usable.h, kRoomW, kRoomH, width, height);
    if (size.playerSized()) {
        // The minimum is applied last and so wins even over a smaller screen: with 1280 usable and
        // a minimum of 240, a width of 2000 becomes 1280 and 200 becomes 240.
        width = std::max(size.minWidth, std::min(size.width, usable.w));
        height = std::max(size.minHeight, std::min(size.height, usable.h));
    }
}

double WindowRenderer::firstScale(const WindowSize& size, bool fullscreen) {
    int width = 0, height = 0;
    firstSize(size, width, height);
    // If the display mode cannot be read, the windowed size stands in for the fullscreen one.
    if (SDL_DisplayMode mode{}; fullscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0)
        width = mode.w, height = mode.h;
    return Letterbox::fit(width, height, kRoomW, kRoomH).scale;
}

std::unique_ptr<WindowRenderer> WindowRenderer::open(const char* title, TtfFonts& fonts,
                                                     const WindowSize& size, std::string& error) {
    // The constructor is private, so make_unique cannot be used; from here on an early return also
    // destroys whatever was already created.
    std::unique_ptr<WindowRenderer> w(new WindowRenderer());
    int width = 0, height = 0;
    firstSize(size, width, height);
    w->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, size.minWidth, size.minHeight);
    w->sdlRenderer_ =
        SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without flags SDL may pick any driver, software included, so vsync is read back below from
    // the renderer actually obtained.
    if (!w->sdlRenderer_) w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->sdlRenderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->sdlRenderer_, &info);
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->fonts_ = &fonts;
    w->renderer_ = std::make_unique<Renderer>(w->sdlRenderer_, fonts);
    w->renderer_->shrinkPagesToOutput(true);
    return w;
}

WindowRenderer::~WindowRenderer() {
    renderer_.reset(); // its textures go before the renderer that made them
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowRenderer::draw(const DisplayList& frame, int roomW, int roomH, double stepFraction, std::string&) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    renderer_->render(frame, ow, oh, roomW, roomH, stepFraction);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (screenshotWanted_) {
        // Taken before the notice is drawn, so the picture is the game's alone.
        screenshotWanted_ = false;
        // Kept from the first screenshot, so a second one taken while the notice is still in the
        // title does not save that notice as the title.
        if (title_.empty()) title_ = SDL_GetWindowTitle(window_);
        std::filesystem::path saved;
        std::string why;
        const bool ok = saveScreenshot(sdlRenderer_, picturesFolder(), saved, why);
        const std::string notice = ok ? "Screenshot saved: " + saved.string() : "No screenshot: " + why;
        SDL_SetWindowTitle(window_, (title_ + " — " + notice).c_str());
        SDL_Log("%s", notice.c_str());
        // The expiry is in counter ticks, three seconds on: at 10,000,000 ticks a second, now +
        // 30,000,000.
        notice_.show(ok ? "Screenshot saved: " + saved.filename().string() : "No screenshot saved",
                     now + 3 * SDL_GetPerformanceFrequency());
    } else if (notice_.expire(now)) {
        SDL_SetWindowTitle(window_, title_.c_str());
    }
    renderer_->renderOver(notice_.overlay(*fonts_, roomW, roomH));
    SDL_RenderPresent(sdlRenderer_);
    return true;
}

int WindowRenderer::refreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unspecified, which also falls through to 60.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

} // namespace engine::sdl
