/*
 * Wires up the windowless backend: loads the atlas and sound lengths, reports on stderr what fails
 * to load, and carries on without it.
 */
#include "engine/headless/headless_backend.hpp"

#include <cstdio>
#include <string>

#include "engine/sdl/screenshot_renderer.hpp"
#include "engine/sdl/sdl_tasks.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace engine::headless {

namespace {
void say(const std::string& m) {
    std::fprintf(stderr, "ovra-balloon: %s\n", m.c_str());
}
} // namespace

// Members are built in declaration order, so tasks_ exists before fonts_ takes its raw pointer and
// is destroyed after it. Without a scripted input, input_ points at the backend's own noInput_.
HeadlessBackend::HeadlessBackend(World& world, const HeadlessConfig& config)
    : tasks_(sdl::makeTasks(config.threads)), audio_(world), services_(world),
      fonts_(std::make_unique<sdl::TtfFonts>(tasks_.get())), input_(config.input ? config.input : &noInput_) {
    std::string error;
    atlas_ = SpriteAtlas::load(config.assetsDir, error);
    if (!atlas_) say(error + "; running without sprites");
    screenshots_ = std::make_unique<sdl::ScreenshotRenderer>(atlas_, config.pictureScale);
    if (std::string audioError; !audio_.loadIndex(config.assetsDir / "audio", audioError))
        say(audioError + "; every sound counts as one second long");
    services_.setPlatform(config.platform);
    services_.setNetwork(config.network);
}

// Defaulted here because the header only forward-declares TtfFonts and ScreenshotRenderer, and
// unique_ptr needs the complete types to delete them.
HeadlessBackend::~HeadlessBackend() = default;

FontMetrics& HeadlessBackend::fontMetrics() {
    return *fonts_;
}

FrameRenderer& HeadlessBackend::renderer() {
    return *screenshots_;
}

} // namespace engine::headless
