#pragma once
// The game in a window: SDL2 video and input, SDL2_mixer sound, SDL2_ttf text, the desktop's
// services. Opening it starts SDL's video, then the slow parts on threads (the font lists, the
// atlas and the pages the first frame will want) so that they are read while the window opens; the sound
// device and the gamepads wait for startLateParts(), since probing for them beside the first
// frame slowed that frame down. Without threads the same work runs inline, where it is started.
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend.hpp"
#include "engine/sdl/atlas_textures.hpp"
#include "engine/sdl/desktop_services.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/sdl_tasks.hpp"
#include "engine/sdl/ttf_fonts.hpp"
#include "engine/sdl/window_input.hpp"
#include "engine/sdl/window_renderer.hpp"

namespace engine::sdl {

struct DesktopConfig {
    std::filesystem::path assetsDir; // the built atlas and audio
    Platform platform = Platform::Desktop;
    std::optional<bool> network; // none: whether the machine has a default route
    const char* title = "Ovra Balloon";
    bool threads = kThreads;               // false: the slow work runs inline, in order
    int windowWidth = 0, windowHeight = 0; // the size the player left the window at; 0: one is chosen
    int minWidth = 240, minHeight = 300;   // the smallest the window may be made
    bool fullscreen = false;
    bool sprites = true; // false: no atlas is read (the game draws no sprites)
};

// What the window game says when SDL found no display to open a window on.
inline constexpr const char* kNoDisplay = "no display: set DISPLAY or WAYLAND_DISPLAY, or use --headless";
// Whether SDL's video `driver` shows a window to someone. Its offscreen and dummy drivers, which
// SDL falls back on without a display, count only when `asked` (SDL_VIDEODRIVER) names them: a
// game that opened on one would run unseen, holding its settings folder, until killed.
bool aDisplay(const char* driver, const char* asked);

// Names the windows SDL opens after the menu entry `desktopId` (their X11 class and Wayland app
// id), so that docks show them as that entry. A name already in the environment wins. Call it
// before SDL starts and before any thread does: SDL 2 reads these names from the environment.
void nameWindowsAfter(const char* desktopId);

class DesktopBackend final : public Backend {
public:
    // Starts SDL's video and opens the window; nullptr with a reason when there is no display
    // (kNoDisplay when SDL fell back on a driver that shows nothing).
    static std::unique_ptr<DesktopBackend> open(const DesktopConfig& config, std::string& error);
    // Closes the sound device and the window, waits for the threads still at work, stops SDL.
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    Audio& audio() override { return *audio_; }
    Services& services() override { return services_; }
    FontMetrics& fontMetrics() override { return *fonts_; }
    // Waits for the atlas read started at open() and hands it, with its decoded pages, to the
    // window's renderer; nullptr when it could not be read (atlasError() says why).
    std::shared_ptr<const SpriteAtlas> atlas() override;
    const std::string& atlasError() const { return atlasError_; }
    FrameRenderer& renderer() override { return *window_; }
    InputSource& input() override { return *input_; }
    StorageFlush& storage() override { return storage_; }
    Tasks& tasks() override { return *tasks_; }

    // The window's own: whether presenting waits for the display, and the sprite pages loaded.
    WindowRenderer& window() { return *window_; }
    const DesktopServices& desktopServices() const { return services_; }
    WindowInput& windowInput() { return *input_; }
    // Once the first frame is shown: starts opening the sound device (on a thread; the game plays
    // silently until it is open) and starts the gamepads.
    void startLateParts();
    // Takes the sound device over once it has opened; cheap, for once a turn of the loop.
    void pollSoundDevice() { audio_->poll(); }

private:
    explicit DesktopBackend(const DesktopConfig& config);
    bool start(const DesktopConfig& config, std::string& error);
    // Starts reading the font lists and the atlas, its first pages shrunk for `scale` (see
    // WindowRenderer::firstScale).
    void startJobs(const DesktopConfig& config, double scale);

    struct AtlasLoad {
        std::shared_ptr<SpriteAtlas> atlas;
        std::string error;
        PageDecodes pages;
    };
    // SDL goes last, after every piece that used it.
    struct SdlQuit {
        ~SdlQuit();
    } sdlQuit_;
    std::unique_ptr<Tasks> tasks_;
    std::unique_ptr<TtfFonts> fonts_; // made once SDL's video has started
    DiskStorage storage_;
    DesktopServices services_;
    std::future<AtlasLoad> atlasLoad_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    std::string atlasError_;
    std::unique_ptr<WindowRenderer> window_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<SdlAudio> audio_;
};

} // namespace engine::sdl
