/*
 * Builds the page's backend in one pass: SDL, the window, the input built on it, the atlas loaded
 * into its renderer, and last the sound, whose device waits for openSoundDevice(). Only SDL or the
 * window failing makes open() return nullptr; atlas trouble is printed to stderr and the start
 * goes on.
 */
#include "engine/browser/browser_backend.hpp"

#include <SDL.h>
#include <cstdio>

#include "engine/sdl/atlas_textures.hpp"

namespace engine::browser {

BrowserBackend::SdlQuit::~SdlQuit() {
    SDL_Quit();
}

BrowserBackend::BrowserBackend() : fonts_(&tasks_) {}

std::unique_ptr<BrowserBackend> BrowserBackend::open(const BrowserConfig& config, std::string& error) {
    // make_unique cannot reach the private constructor. A failed start destroys the half-built
    // object, so SDL_Quit runs then too.
    std::unique_ptr<BrowserBackend> b(new BrowserBackend());
    if (!b->start(config, error)) return nullptr;
    return b;
}

bool BrowserBackend::start(const BrowserConfig& config, std::string& error) {
    // SDL reads this hint as each texture is created, so it must come before the atlas is loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the canvas: ") + SDL_GetError();
        return false;
    }
    services_.setPlatform(config.platform);
    services_.forceNetwork(config.network);
    window_ = sdl::WindowRenderer::open(config.title, fonts_, sdl::WindowSize{}, error);
    if (!window_) return false;
    input_ = std::make_unique<BrowserInput>(*window_);

    // The atlas and its shared pages, read at once (the data is in memory already); the pages
    // still on their way load when they have come.
    window_->renderer().awaitMissingPages(true);
    std::string atlasError;
    std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::load(config.assetsDir, atlasError);
    if (atlas) {
        sdl::PageDecodes pages = sdl::decodeSharedPages(*atlas, tasks_);
        if (!window_->renderer().loadAtlas(*atlas, atlasError, std::move(pages)))
            std::fprintf(stderr, "ovra-balloon: %s\n", atlasError.c_str());
        atlas_ = std::move(atlas);
    } else {
        std::fprintf(stderr, "ovra-balloon: %s; running without sprites\n", atlasError.c_str());
    }

    sdl::SdlAudioOptions sound;
    sound.openAtOnce = false; // see openSoundDevice()
    sound.tasks = &tasks_;
    audio_ = std::make_unique<sdl::SdlAudio>(config.assetsDir / "audio", std::move(sound));
    return true;
}

// The input refers to the window and so goes before it. After a start that stopped early some
// pointers are still null, and resetting those does nothing.
BrowserBackend::~BrowserBackend() {
    audio_.reset();
    input_.reset();
    window_.reset();
}

void BrowserBackend::openSoundDevice() {
    audio_->openDevice();
    audio_->poll(); // opened inline: take it over now
}

} // namespace engine::browser
