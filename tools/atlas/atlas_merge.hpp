#pragma once
// Pages a run draws together put onto one page in the browser's copy of the atlas. A page's
// WebGL draws each cost the same handful of calls whatever they draw, and a frame of play draws
// from every page it uses: a level's columns and its scenery (Outer Space's two pages of planets
// and its swords) drawn from one page are one draw where they were three.
//
// The frames' pictures are packed afresh onto the new page as the atlas tool packs them, each
// with its clear border, so every frame draws the same texels where its page is drawn whole; the
// frames of a page at twice the room's pixels keep even places, so they draw the same texels
// when the page is shrunk to half as well.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools::atlas {

// `doc` is an atlas index with its pages' scales (one per page), `pages` its pages' files (QOI);
// all three are rewritten. The pictures of every page that holds a frame of one of `sprites` go
// onto one page added at the end (on demand, at those pages' scale), and the pages they left
// are written empty. Returns the added page's index, or -1 when the sprites' frames lie on one
// page already. Throws ToolError for a sprite the atlas does not have, pages of different
// scales, a page read before the title (not on demand), or pictures that do not fit on one page.
int mergePages(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages,
               std::vector<double>& scales, const std::vector<std::string>& sprites);

} // namespace tools::atlas
