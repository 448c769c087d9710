#pragma once
// Colours as the asset files write them: #rgb, #rrggbb or #rrggbbaa.
#include <string_view>

namespace tools::atlas {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1; // 0..1
};

// Throws ToolError for anything else.
Colour parseColour(std::string_view text);

} // namespace tools::atlas
