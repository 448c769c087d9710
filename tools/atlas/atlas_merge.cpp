/*
 * Gathers the pictures from several atlas pages onto one new page and points their frames at it.
 * It first collects the pages the named sprites use and checks that they may be joined, then lists
 * each distinct picture on them, packs, copies the pixels and rewrites the frames. The index, the
 * page files and the scales are parallel lists, so all three grow together and no page is ever
 * removed. Both the checks and the copying finish before the frames or page files are changed.
 */
#include "atlas/atlas_merge.hpp"

#include <map>
#include <set>
#include <tuple>

#include "atlas/image.hpp"
#include "atlas/qoi.hpp"
#include "atlas/shelf_packer.hpp"
#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

// As the atlas tool packs: pages up to WebGL's smallest common largest texture, with the clear
// border that linear filtering reads past a frame's edge.
constexpr int kMaxPageSize = 4096;
constexpr int kPadding = 2;

using Rect = std::tuple<int, int, int, int, int>; // page, x, y, w, h

int field(const nlohmann::json& frame, const char* key) {
    const auto it = frame.find(key);
    if (it == frame.end() || !it->is_number_integer())
        throw ToolError(std::string("a frame with no whole ") + key);
    return it->get<int>();
}

// A frame without a page field lies on page 0.
int pageOf(const nlohmann::json& frame) {
    return frame.contains("page") ? field(frame, "page") : 0;
}

} // namespace

int mergePages(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages,
               std::vector<double>& scales, const std::vector<std::string>& sprites) {
    std::set<int> from;
    for (const std::string& name : sprites) {
        if (!doc["sprites"].contains(name)) throw ToolError("no sprite '" + name + "' to merge the pages of");
        for (const auto& f : doc["sprites"][name]["frames"]) {
            const int page = pageOf(f);
            if (page < 0 || static_cast<std::size_t>(page) >= pages.size())
                throw ToolError("sprite '" + name + "': a frame on a page the atlas does not have");
            from.insert(page);
        }
    }
    // One page or none leaves nothing to join, and an empty sprite list ends here too.
    if (from.size() < 2) return -1;
    std::set<int> onDemand;
    // An index without this list leaves the set empty, so the loop below refuses the merge.
    for (const auto& p : doc["onDemand"])
        if (p.is_number_integer()) onDemand.insert(p.get<int>());
    for (int page : from) {
        if (!onDemand.count(page))
            throw ToolError("page " + std::to_string(page) +
                            " is read before the title: it cannot be merged");
        // A page has a single scale for all its frames, so pages at scales 2 and 1 cannot share
        // one. The values are compared exactly.
        if (scales[static_cast<std::size_t>(page)] != scales[static_cast<std::size_t>(*from.begin())])
            throw ToolError("pages " + std::to_string(*from.begin()) + " and " + std::to_string(page) +
                            " are of different scales: they cannot be merged");
    }

    // Every picture on those pages once, whichever sprites draw it.
    std::map<Rect, std::size_t> pictures;
    // `order`, `sizes` and the packer's places share one index, which `pictures` stores for each
    // rectangle. Frames of sprites that were not named are included, because their pages are
    // emptied below.
    std::vector<Rect> order;
    std::vector<PackSize> sizes;
    for (const auto& [name, sprite] : doc["sprites"].items())
        for (const auto& f : sprite["frames"]) {
            const Rect r{pageOf(f), field(f, "x"), field(f, "y"), field(f, "w"), field(f, "h")};
            if (!from.count(std::get<0>(r)) || pictures.count(r)) continue;
            pictures.emplace(r, order.size());
            order.push_back(r);
            sizes.push_back({std::get<3>(r), std::get<4>(r)});
        }
    const PackResult packed = shelfPackOnePage(sizes, kMaxPageSize, kMaxPageSize, kPadding);
    Image merged(packed.pageSizes[0].w, packed.pageSizes[0].h);
    std::map<int, Image> decoded;
    for (int page : from)
        decoded[page] = decodeQoi(pages[static_cast<std::size_t>(page)]);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto [page, x, y, w, h] = order[i];
        const Image& src = decoded[page];
        // Checked before the copy, since the rectangle comes from the index and the page size from
        // the decoded file.
        if (x < 0 || y < 0 || x + w > src.w || y + h > src.h)
            throw ToolError("a frame reaches past the edge of page " + std::to_string(page));
        const PackPlace& to = packed.places[i];
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                merged.px[merged.index(to.x + col, to.y + row)] = src.px[src.index(x + col, y + row)];
    }

    const int added = static_cast<int>(pages.size());
    for (auto& [name, sprite] : doc["sprites"].items())
        for (auto& f : sprite["frames"]) {
            // The lookup uses the frame's old place, so it must come before the fields are
            // overwritten. With 8 pages, a frame at page 3, x 10, y 20 whose place is (2, 2)
            // becomes page 8, x 2, y 2; its width and height stay.
            const auto at =
                pictures.find({pageOf(f), field(f, "x"), field(f, "y"), field(f, "w"), field(f, "h")});
            // Frames on pages outside the merge are not in the map and keep their place.
            if (at == pictures.end()) continue;
            const PackPlace& to = packed.places[at->second];
            f["page"] = added;
            f["x"] = to.x;
            f["y"] = to.y;
        }
    // The old pages shrink to one pixel but keep their slots, so the other page numbers stay
    // valid.
    for (int page : from)
        pages[static_cast<std::size_t>(page)] = encodeQoi(Image(1, 1));
    pages.push_back(encodeQoi(merged));
    scales.push_back(scales[static_cast<std::size_t>(*from.begin())]);
    doc["pages"].push_back("atlas" + std::to_string(added) + ".qoi");
    doc["onDemand"].push_back(added);
    return added;
}

} // namespace tools::atlas
