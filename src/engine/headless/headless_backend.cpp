/*
 * Builds the parts of a windowless session around one World and lends them out by reference.
 */
#include "engine/headless/headless_backend.hpp"

#include <string>

#include "engine/sdl/screenshot_renderer.hpp"
#include "engine/sdl/sdl_tasks.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace engine::headless {

// tasks_ is declared before fonts_, so the raw pointer fonts_ receives is already set and outlives
// it.
HeadlessBackend::HeadlessBackend(World& world, const HeadlessConfig& config)
    : tasks_(sdl::makeTasks(config.threads)), audio_(world), services_(world),
      fonts_(std::make_unique<sdl::TtfFonts>(tasks_.get())), input_(config.input ? config.input : &noInput_) {
    if (config.sprites) atlas_ = SpriteAtlas::load(config.assetsDir, atlasError_);
    // Must follow the atlas load: it takes atlas_ as it stands, null when sprites are off.
    screenshots_ = std::make_unique<sdl::ScreenshotRenderer>(atlas_, config.pictureScale);
    if (std::string error; !audio_.loadIndex(config.assetsDir / "audio", error)) audioError_ = error;
    services_.setPlatform(config.platform);
    services_.setNetwork(config.network);
}

// Defined here because unique_ptr can only delete the forward-declared types where they are
// complete.
HeadlessBackend::~HeadlessBackend() = default;

FontMetrics& HeadlessBackend::fontMetrics() {
    return *fonts_;
}

FrameRenderer& HeadlessBackend::renderer() {
    return *screenshots_;
}

} // namespace engine::headless
