#pragma once
// The game with no window, for tests, traces and screenshots: sound and services are recorded
// (into the world's trace) instead of played or called, input comes from whatever the driver
// scripts, frames are drawn only when a picture is asked for. Everything it answers depends on
// the frame count alone, never on the machine or the clock, so a session replays to the same
// bytes.
//
// Text is measured, and pictures are drawn, by the SDL backend's pieces (TtfFonts, SDL's software
// renderer): neither needs a display, and the same measurements as the window's keep a windowed
// session and its headless replay laid out alike. This is why the headless target depends on
// the SDL one.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend.hpp"
#include "engine/headless/recording_audio.hpp"
#include "engine/headless/recording_services.hpp"
#include "engine/sdl/sdl_tasks.hpp"

namespace engine {
class World;
namespace sdl {
class ScreenshotRenderer;
class TtfFonts;
} // namespace sdl
} // namespace engine

namespace engine::headless {

struct HeadlessConfig {
    std::filesystem::path assetsDir; // the built atlas and the audio index (for sound lengths)
    Platform platform = Platform::Desktop;
    bool network = false;
    InputSource* input = nullptr; // the scripted input (not owned); none: no input at all
    int pictureScale = 1;         // output pixels per room pixel in screenshots
    bool threads = sdl::kThreads; // false: the slow work (the font lists) runs inline
    bool sprites = true;          // false: no atlas is read (the game draws no sprites)
};

class HeadlessBackend final : public Backend {
public:
    // Reads the atlas and the sound lengths; atlasError() and audioError() say what is missing.
    HeadlessBackend(World& world, const HeadlessConfig& config);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Audio& audio() override { return audio_; }
    Services& services() override { return services_; }
    FontMetrics& fontMetrics() override;
    std::shared_ptr<const SpriteAtlas> atlas() override { return atlas_; }
    FrameRenderer& renderer() override;
    InputSource& input() override { return *input_; }
    StorageFlush& storage() override { return storage_; }
    Tasks& tasks() override { return *tasks_; }

    const std::string& atlasError() const { return atlasError_; }
    // Without the audio index every sound counts as one second long.
    const std::string& audioError() const { return audioError_; }
    RecordingAudio& recordingAudio() { return audio_; }
    RecordingServices& recordingServices() { return services_; }
    // The pictures: draw through renderer(), then write the last one drawn.
    sdl::ScreenshotRenderer& screenshots() { return *screenshots_; }

private:
    std::unique_ptr<Tasks> tasks_;
    RecordingAudio audio_;
    RecordingServices services_;
    std::unique_ptr<sdl::TtfFonts> fonts_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    std::string atlasError_, audioError_;
    std::unique_ptr<sdl::ScreenshotRenderer> screenshots_;
    NoInput noInput_;
    InputSource* input_;
    DiskStorage storage_;
};

} // namespace engine::headless
