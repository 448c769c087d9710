#pragma once
// The game's window and what draws into it: a resizable window about 85 % of the screen's height,
// an accelerated renderer synchronised with the display where there is one (else whatever SDL
// offers), and the game's renderer on it. Needs SDL's video up.
#include <SDL.h>
#include <memory>
#include <string>

#include "engine/frame_renderer.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/screen_notice.hpp"

namespace engine::sdl {

// The size a window opens at: the player's last one (clamped to the screen and to the smallest
// allowed), or, without one, a size chosen for the game's rooms.
struct WindowSize {
    int width = 0, height = 0;
    int minWidth = 240, minHeight = 300;
    bool playerSized() const { return width > 0 && height > 0; }
};

class TtfFonts;

class WindowRenderer final : public FrameRenderer {
public:
    // Opens the window titled `title`, drawing drawn text with `fonts` (which must outlive it);
    // nullptr with a reason when there is no window or no way to draw in it.
    static std::unique_ptr<WindowRenderer> open(const char* title, TtfFonts& fonts, const WindowSize& size,
                                                std::string& error);
    // The size open() gives the window, in screen points, once SDL's video has started.
    static void firstSize(const WindowSize& size, int& width, int& height);
    // Output pixels a room pixel in the window open() opens (or in fullscreen on the first display),
    // as far as can be told before it is open: screen points taken for pixels.
    static double firstScale(const WindowSize& size, bool fullscreen);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Draws the frame at the window's drawable size (more pixels than the window on HiDPI) and
    // presents it; with vsync() that waits for the display's vertical blank.
    bool draw(const DisplayList& frame, int roomW, int roomH, double stepFraction,
              std::string& error) override;

    SDL_Window* window() const { return window_; }
    // The size drawn at, in pixels (more than the window's size on HiDPI).
    void outputSize(int& w, int& h) const { SDL_GetRendererOutputSize(sdlRenderer_, &w, &h); }
    // The display's refresh rate; 60 when it does not say.
    int refreshRate() const;
    // Whether presenting waits for the display (the renderer was made with vsync).
    bool vsync() const { return vsync_; }
    Renderer& renderer() { return *renderer_; }
    // Saves the next frame drawn as a screenshot (see screenshot_key.hpp); a notice over the game
    // and the window's title say where it went for a few seconds.
    void takeScreenshot() { screenshotWanted_ = true; }
    // Whether the window must be drawn again at `now` though the game's picture is the same: a
    // screenshot is wanted, or the notice's time is up.
    bool wantsDraw(std::uint64_t now) const {
        return screenshotWanted_ || (notice_.showing() && now >= notice_.until());
    }

private:
    WindowRenderer() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    bool screenshotWanted_ = false;
    ScreenNotice notice_; // the screenshot's notice, timed by the performance counter
    TtfFonts* fonts_ = nullptr;
    std::string title_;
    std::unique_ptr<Renderer> renderer_;
    bool vsync_ = false;
};

} // namespace engine::sdl
