#pragma once
// The browser's first download is what the title needs, and the shared atlas pages hold far more
// than that (the level select's tiles, the shop's panels, the end-of-run buttons). So the
// pictures of the sprites the first screen draws are copied onto shared pages of their own,
// added at the end of the atlas, and those sprites' frames point there: the browser's first
// download holds these new pages, and the other pages come after the title is up. On the old
// shared pages, what only the first screen's sprites drew is cleared (a smaller download);
// on-demand pages are left as they are, for the other sprites drawn from them.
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

} // namespace tools::atlas
