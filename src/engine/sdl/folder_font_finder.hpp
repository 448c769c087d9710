#pragma once
// Font files from one folder, named as font families name their files: the family without its
// spaces, "-Bold" for the bold face, ".ttf" ("DejaVu Sans" bold → DejaVuSans-Bold.ttf). For
// builds that carry their fonts along instead of asking the system.
#include <filesystem>
#include <string>

#include "engine/sdl/font_finder.hpp"

namespace engine::sdl {

class FolderFontFinder final : public FontFinder {
public:
    explicit FolderFontFinder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The family's file in the folder; "" when it is not there.
    std::string find(const std::string& family, bool bold) override;
    // The file name a family's face has in the folder.
    static std::string fileName(const std::string& family, bool bold);

private:
    std::filesystem::path folder_;
};

} // namespace engine::sdl
