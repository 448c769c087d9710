#pragma once
// Builds the sprite atlas: rasterises every sprite frame and glyph strip, packs them onto pages and
// writes atlasN.qoi (or .png) plus atlas.json into the output folder.
#include <string>

namespace tools::atlas {

struct AtlasOptions {
    std::string spriteList; // assets/sprites/sprites.txt; SVG paths are relative to its folder
    std::string fontList;   // assets/fonts/fonts.txt; may be empty
    std::string outDir;
    int scale = 2;          // atlas pixels per logical pixel
    int maxPageSize = 4096; // every GPU the game targets takes textures of this size
    int padding = 2;
    int jobs = 0;               // rasterising threads; 0 = one per core
    std::string format = "qoi"; // page files: "qoi" (quick to decode) or "png"
};

struct AtlasSummary {
    int sprites = 0, frames = 0, pages = 0;
};

// Throws ToolError with a message that names the file (and line) at fault.
AtlasSummary buildAtlas(const AtlasOptions& opt);

} // namespace tools::atlas
