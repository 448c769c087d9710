#pragma once
// The browser's copy of the atlas: the on-demand pages (backgrounds, one level's scenery and
// columns, the run's hazards and panels) at half their pixels, a quarter of the bytes to
// download; the shared pages (the menus), the pages of sprites named to keep (the sprite fonts')
// and the sharp sprites' own pages (the balloon and the characters, which the player watches all
// through a run) as they are, sharp on any screen. Frames on a halved page
// keep their logical size and contact masks, so the game plays the same; only their place on
// the page is halved, and the index gives each page its scale.
#include <filesystem>
#include <string>
#include <vector>

#include "atlas/image.hpp"

namespace tools::atlas {

// Each output pixel the mean of a 2 × 2 block (premultiplied, so clear pixels add no colour);
// a last odd row or column is averaged with clear pixels past the edge.
Image halveImage(const Image& img);

struct HalveSummary {
    int pages = 0, halved = 0, split = 0; // split: pages added for the first screen
    int sharp = 0;                        // pages added for the sharp sprites
    int merged = 0;                       // pages made of pages a run draws together
};

// Reads atlas.json and its QOI pages from `in`, writes the halved atlas to `out` (another
// folder). Files whose bytes would not change are left alone, so that what depends on them is not
// rebuilt; atlas pages the index no longer names are removed. Every page holding a frame of a
// sprite in `keep` stays whole. With `firstScreen` named, those sprites' pictures are first
// copied onto shared pages of their own (splitFirstScreen); then the `sharp` sprites' pictures
// onto on-demand pages of their own that stay whole (splitSharp), and the pages they left are
// halved or not as their other sprites ask. A sprite in both lists is refused. Last, each list
// of `merges` puts the pages its sprites are drawn from onto one page (mergePages).
// Throws ToolError.
HalveSummary halveAtlas(const std::filesystem::path& in, const std::filesystem::path& out,
                        const std::vector<std::string>& keep = {},
                        const std::vector<std::string>& firstScreen = {},
                        const std::vector<std::string>& sharp = {},
                        const std::vector<std::vector<std::string>>& merges = {});

} // namespace tools::atlas
