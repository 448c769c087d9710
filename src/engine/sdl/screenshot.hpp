#pragma once
// Renders a display list offscreen (SDL's software renderer, no display needed) to a PNG.
#include <filesystem>
#include <string>

#include "engine/display_list.hpp"
#include "engine/sprite.hpp"

namespace engine::sdl {

// `scale` = output pixels per room pixel. Returns false with a reason in `error`.
bool saveScreenshot(const DisplayList& list, const SpriteAtlas& atlas, int roomW, int roomH, int scale,
                    const std::filesystem::path& png, std::string& error);

} // namespace engine::sdl
