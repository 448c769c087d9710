#pragma once
// The sprite-font list (assets/fonts/fonts.txt): one glyph strip a line,
//   name  chars="..."  height=H  [face="DejaVu Sans:bold" | file=path]  [outline=2] [pad=1]
//         [fill=#top>#bottom | fill=#colour]  [stroke=#colour]  [space=W]
// Each character of `chars` becomes one frame, in order; all frames share the height H (logical
// pixels) and one baseline.
#include <string>
#include <vector>

#include "atlas/colour.hpp"

namespace tools::atlas {

struct FontDef {
    std::string name;
    std::string chars;
    std::string face = "DejaVu Sans:bold"; // a fontconfig pattern
    std::string file;                      // a font file; overrides `face` when set
    int height = 0;                        // frame height, logical pixels
    double outline = 2;                    // outline thickness outside the glyph, logical pixels
    double pad = 1;                        // clear border around the outline, logical pixels
    Colour fillTop{1, 1, 1, 1}, fillBottom{1, 1, 1, 1};
    Colour stroke{0.3, 0.2, 0.1, 1};
    double space = -1;     // advance of a character without ink (the space); < 0 = a third of the height
    std::string pageGroup; // page=GROUP: on the pages of that sprite group; empty = the shared pages
    std::string source;
};

std::vector<FontDef> parseFontList(const std::string& file);

} // namespace tools::atlas
