#pragma once
// Pictures copied onto atlas pages of their own, added at the end of the atlas, with the frames
// of the sprites that draw them pointing there. Two uses in the browser's copy of the atlas:
// - The first download is what the title needs, and the shared pages hold far more than that
//   (the level select's tiles, the shop's panels, the end-of-run buttons): the first screen's
//   pictures go onto shared pages of their own, which the first download holds, and the other
//   pages come after the title is up. On the old shared pages, what only the first screen's
//   sprites drew is cleared (a smaller download); on-demand pages are left as they are.
// - The run's page holds the balloon and the characters, which the player watches all through a
//   run, beside the end-of-run panels and the hazards: the sharp sprites go onto on-demand pages
//   of their own that stay whole, and their pictures are cleared from where they were, so that
//   the rest of those pages can be halved.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace tools::atlas {

// `doc` is an atlas index, `pages` its pages' files (QOI), one per page; both are rewritten.
// Returns how many pages were added (0: no sprite named). Throws ToolError, naming a sprite the
// atlas does not have.
int splitFirstScreen(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages,
                     const std::set<std::string>& firstScreen);

// The same for the sprites to keep sharp: the added pages are on demand, and a picture no other
// sprite draws is cleared from any page it was on. Returns the first added page's index and how
// many were added. Throws ToolError as above, and for a sprite drawn from a page read before the
// title (one not on demand: the first screen's, which must stay where the first download has it).
struct SplitPages {
    int first = 0, count = 0;
};
SplitPages splitSharp(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages,
                      const std::set<std::string>& sharp);

} // namespace tools::atlas
