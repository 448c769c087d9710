#pragma once
// Shelf packing of frames into atlas pages: frames sorted tallest first fill rows left to right;
// a row that has no room starts a new one below; a page that has no room starts a new page.
#include <vector>

namespace tools::atlas {

struct PackSize {
    int w = 0, h = 0;
};

struct PackPlace {
    int page = 0, x = 0, y = 0;
};

struct PackResult {
    std::vector<PackPlace> places;   // one per input item, in input order
    std::vector<PackSize> pageSizes; // the used size of each page (padding included)
};

// Packs the items with `pad` transparent pixels around each (and at the page edges). The row
// width (at most maxW) is the one that makes the pages smallest; pages are at most maxH tall.
// Throws ToolError for an item that cannot fit on an empty page. The result depends only on the
// input.
PackResult shelfPack(const std::vector<PackSize>& items, int maxW, int maxH, int pad);
// The same on a single page: the row width that makes it smallest among those that hold every
// item on one page. Throws ToolError when none does.
PackResult shelfPackOnePage(const std::vector<PackSize>& items, int maxW, int maxH, int pad);

} // namespace tools::atlas
