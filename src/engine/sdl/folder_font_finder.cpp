/*
 * Builds a file name from the family and weight and checks for it in one folder, with no
 * substitute when it is absent.
 */
#include "engine/sdl/folder_font_finder.hpp"

#include <system_error>

namespace engine::sdl {

std::string FolderFontFinder::fileName(const std::string& family, bool bold) {
    std::string name;
    for (char c : family)
        if (c != ' ') name += c;
    return name + (bold ? "-Bold.ttf" : ".ttf");
}

std::string FolderFontFinder::find(const std::string& family, bool bold) {
    const std::filesystem::path file = folder_ / fileName(family, bold);
    std::error_code ec;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

} // namespace engine::sdl
