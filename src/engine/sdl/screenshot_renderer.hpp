#pragma once
// Frames drawn offscreen (SDL's software renderer onto a plain surface: no video subsystem, no
// display) and written out as PNG pictures: the headless runner's screenshots.
#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/frame_renderer.hpp"
#include "engine/sprite.hpp"

namespace engine::sdl {

class ScreenshotRenderer final : public FrameRenderer {
public:
    // Sprites from `atlas` (none: frames draw without sprites); `scale` output pixels per room pixel.
    explicit ScreenshotRenderer(std::shared_ptr<const SpriteAtlas> atlas, int scale = 1);
    ~ScreenshotRenderer() override;
    ScreenshotRenderer(const ScreenshotRenderer&) = delete;
    ScreenshotRenderer& operator=(const ScreenshotRenderer&) = delete;

    // Draws the frame into a picture of roomW × roomH room pixels. Each picture is drawn by a
    // renderer of its own, so it depends on its frame alone, never on the frames before it.
    bool draw(const DisplayList& frame, int roomW, int roomH, double stepFraction,
              std::string& error) override;
    // Writes the last picture drawn. False with a reason when there is none or it cannot be written.
    bool save(const std::filesystem::path& png, std::string& error) const;

private:
    std::shared_ptr<const SpriteAtlas> atlas_;
    int scale_;
    SDL_Surface* picture_ = nullptr;
};

} // namespace engine::sdl
