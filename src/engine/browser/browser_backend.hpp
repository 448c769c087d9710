#pragma once
// The game in a web page: SDL2's canvas, input and Web Audio (built for WebAssembly), SDL2_ttf
// text, the page's services and lasting storage. A page has no threads for the game, so the
// slow work (the font list, the atlas and its pages) runs inline while the backend opens. The
// first download holds what the title needs; the rest of the data comes in packs after it
// (web/pack_streams.mjs), so atlas pages and sounds not there yet are waited for, not failures. The sound
// device waits for the player's first tap on the page (openSoundDevice()): browsers keep audio shut until a
// gesture, and the game plays silently until then, or for good where there is no Web Audio.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend.hpp"
#include "engine/browser/browser_input.hpp"
#include "engine/browser/browser_services.hpp"
#include "engine/browser/browser_storage.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/ttf_fonts.hpp"
#include "engine/sdl/window_renderer.hpp"

namespace engine::browser {

struct BrowserConfig {
    std::filesystem::path assetsDir; // the built atlas and audio, in the page's file system
    Platform platform = Platform::Desktop;
    std::optional<bool> network; // none: as the browser says
    const char* title = "Ovra Balloon";
};

class BrowserBackend final : public Backend {
public:
    // Starts SDL's video on the page's canvas; nullptr with a reason when it cannot draw there.
    static std::unique_ptr<BrowserBackend> open(const BrowserConfig& config, std::string& error);
    ~BrowserBackend() override;
    BrowserBackend(const BrowserBackend&) = delete;
    BrowserBackend& operator=(const BrowserBackend&) = delete;

    Audio& audio() override { return *audio_; }
    Services& services() override { return services_; }
    FontMetrics& fontMetrics() override { return fonts_; }
    std::shared_ptr<const SpriteAtlas> atlas() override { return atlas_; }
    FrameRenderer& renderer() override { return *window_; }
    InputSource& input() override { return *input_; }
    StorageFlush& storage() override { return storage_; }
    Tasks& tasks() override { return tasks_; }

    // Opens the sound device: call it from inside the player's first gesture on the page, which
    // is what lets the browser start audio. Silent for good where the page has no Web Audio.
    void openSoundDevice();
    bool soundDeviceOpen() const { return !audio_->silent(); }
    // Once a turn: sounds asked for before their file came start when it has.
    void pollSound() { audio_->poll(); }
    // Atlas pages drawn from that have not come yet (for the page's tests).
    int awaitedPages() const { return window_->renderer().atlasPages().awaitedPages(); }
    // Sounds playing, with the device open, whose file has not come yet (for the page's tests).
    int awaitedSounds() const { return audio_->awaitingCount(); }
    const BrowserStorage& browserStorage() const { return storage_; }

private:
    BrowserBackend();
    bool start(const BrowserConfig& config, std::string& error);

    struct SdlQuit {
        ~SdlQuit();
    } sdlQuit_; // SDL goes last, after every piece that used it
    InlineTasks tasks_;
    sdl::TtfFonts fonts_;
    BrowserStorage storage_;
    BrowserServices services_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    std::unique_ptr<sdl::WindowRenderer> window_;
    std::unique_ptr<BrowserInput> input_;
    std::unique_ptr<sdl::SdlAudio> audio_;
};

} // namespace engine::browser
