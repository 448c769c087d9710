#pragma once
// Renders a sprite font's glyph strip: every character of the font's string as one frame of one
// shared size, outlined and filled, standing on one baseline.
#include <string>
#include <utility>
#include <vector>

#include "atlas/font_list.hpp"
#include "atlas/image.hpp"

namespace tools::atlas {

struct GlyphStrip {
    int width = 0, height = 0;            // logical frame size
    double baseline = 0;                  // logical, from the frame's top
    std::vector<Image> frames;            // at the atlas scale
    std::vector<std::pair<int, int>> vis; // inked logical columns of each frame (the space gets [0, space])
};

// Finds the font file for a fontconfig pattern ("DejaVu Sans:bold"). Throws ToolError when nothing
// of that family is installed (fontconfig would otherwise quietly offer another family).
std::string findFontFile(const std::string& pattern);

GlyphStrip renderGlyphStrip(const FontDef& def, int scale);

} // namespace tools::atlas
