/*
 * Picks the font finder at compile time, so callers depend only on the interface; just the
 * fontconfig one uses the tasks.
 */
#include "engine/sdl/font_finder.hpp"

#if OVRA_FONTCONFIG
#include "engine/sdl/fontconfig_finder.hpp"
#else
#include "engine/sdl/folder_font_finder.hpp"
#endif

namespace engine::sdl {

std::unique_ptr<FontFinder> FontFinder::make([[maybe_unused]] Tasks& tasks) {
#if OVRA_FONTCONFIG
    return std::make_unique<FontconfigFinder>(tasks);
#else
    return std::make_unique<FolderFontFinder>(OVRA_FONT_DIR);
#endif
}

} // namespace engine::sdl
