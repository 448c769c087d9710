/*
 * Moves the pictures of chosen sprites onto new pages at the end of the atlas and redirects those
 * sprites' frames. Both public functions hand the work to one shared routine and differ in which
 * source pages may have the moved pictures cleared and in whether the new pages are listed as on
 * demand. A picture is identified by its page and rectangle, so frames that share one are moved
 * once and still share it afterwards. Pages are added but never removed, which keeps existing page
 * numbers valid.
 */
#include "atlas/atlas_split.hpp"

#include <map>
#include <tuple>

#include "atlas/image.hpp"
#include "atlas/qoi.hpp"
#include "atlas/shelf_packer.hpp"
#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

// The new pages are packed as the atlas tool packs, with the clear border that linear filtering
// reads past a frame's edge.
constexpr int kMaxPageSize = 4096;
constexpr int kPadding = 2;

using Rect = std::tuple<int, int, int, int, int>; // page, x, y, w, h

int field(const nlohmann::json& frame, const char* key) {
    const auto it = frame.find(key);
    if (it == frame.end() || !it->is_number_integer())
        throw ToolError(std::string("a frame with no whole ") + key);
    return it->get<int>();
}

// The page number defaults to 0 when the frame has none. The result is the key by which frames
// drawing the same picture are recognised.
Rect rectOf(const nlohmann::json& frame) {
    return {frame.contains("page") ? field(frame, "page") : 0, field(frame, "x"), field(frame, "y"),
            field(frame, "w"), field(frame, "h")};
}

// Moves the pictures of `sprites` onto added pages; `clearOn(page)`: a picture no other sprite
// draws is cleared from that page.
template <class ClearOn>
int movePictures(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages,
                 const std::set<std::string>& sprites, const char* what, ClearOn clearOn) {
    // With no sprites named, the index and the pages are left untouched.
    if (sprites.empty()) return 0;
    for (const std::string& name : sprites)
        if (!doc["sprites"].contains(name)) throw ToolError("no sprite '" + name + "' " + what);

    // Every picture to move, and whether any other sprite draws it too.
    std::map<Rect, bool> moved; // picture → drawn by another sprite as well
    // This pass also checks the page number of every frame, moved or not, because the code below
    // indexes `pages` without checking again.
    for (const auto& [name, sprite] : doc["sprites"].items())
        for (const auto& f : sprite["frames"]) {
            const Rect r = rectOf(f);
            if (std::get<0>(r) < 0 || static_cast<std::size_t>(std::get<0>(r)) >= pages.size())
                throw ToolError("sprite '" + name + "': a frame on a page the atlas does not have");
            if (sprites.count(name)) moved.try_emplace(r, false);
        }
    // A second pass is needed because a sprite that stays may come before the moved sprite it
    // shares a picture with, when the map would not yet hold that picture.
    for (const auto& [name, sprite] : doc["sprites"].items())
        if (!sprites.count(name))
            for (const auto& f : sprite["frames"])
                if (auto it = moved.find(rectOf(f)); it != moved.end()) it->second = true;

    std::vector<Rect> moving;
    std::vector<PackSize> sizes;
    // The map is walked in order of page and place, so the packing input does not depend on the
    // order of the sprites. From here on `moving`, `sizes` and `packed.places` share one index.
    for (const auto& [r, others] : moved) {
        moving.push_back(r);
        sizes.push_back({std::get<3>(r), std::get<4>(r)});
    }
    const PackResult packed = shelfPack(sizes, kMaxPageSize, kMaxPageSize, kPadding);
    std::vector<Image> added;
    for (const PackSize& s : packed.pageSizes)
        added.emplace_back(s.w, s.h);
    std::map<int, Image> from; // the pages the pictures come from, decoded
    std::set<int> cleared;     // those of them written again
    const int firstAdded = static_cast<int>(pages.size());
    std::map<Rect, Rect> movedTo;
    for (std::size_t i = 0; i < moving.size(); ++i) {
        const auto [page, x, y, w, h] = moving[i];
        // Each source page is decoded once, when first needed, and kept, so that clearing several
        // pictures builds up in the same image.
        if (!from.count(page)) from[page] = decodeQoi(pages[static_cast<std::size_t>(page)]);
        Image& src = from[page];
        if (x < 0 || y < 0 || x + w > src.w || y + h > src.h)
            throw ToolError("a frame reaches past the edge of page " + std::to_string(page));
        const PackPlace& to = packed.places[i];
        Image& dst = added[static_cast<std::size_t>(to.page)];
        // Another sprite's frames still point at the old place, so a shared picture is copied but
        // not cleared there.
        const bool clear = clearOn(page) && !moved[moving[i]];
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // Taken by reference so that the same pixel can be copied first and then cleared
                // in the source.
                std::uint32_t& p = src.px[src.index(x + col, y + row)];
                dst.px[dst.index(to.x + col, to.y + row)] = p;
                if (clear) p = 0;
            }
        if (clear) cleared.insert(page);
        // The packer counts its pages from 0, so they are shifted past the existing ones: with 6
        // pages in the atlas, packed page 1 becomes page 7.
        movedTo[moving[i]] = {firstAdded + to.page, to.x, to.y, w, h};
    }
    for (auto& [name, sprite] : doc["sprites"].items())
        if (sprites.count(name))
            for (auto& f : sprite["frames"]) {
                // The lookup cannot miss, since the first pass entered every frame of the named
                // sprites. Frames of other sprites keep pointing at the old picture.
                const Rect& to = movedTo.at(rectOf(f));
                f["page"] = std::get<0>(to);
                f["x"] = std::get<1>(to);
                f["y"] = std::get<2>(to);
            }
    // Only pages that lost a picture are encoded again; the others keep their bytes unchanged.
    for (int page : cleared)
        pages[static_cast<std::size_t>(page)] = encodeQoi(from[page]);
    // The file and its name are appended together, so both lists stay in step. The new pages are
    // not put on the on-demand list here; that is left to the caller.
    for (std::size_t i = 0; i < added.size(); ++i) {
        pages.push_back(encodeQoi(added[i]));
        doc["pages"].push_back("atlas" + std::to_string(firstAdded + static_cast<int>(i)) + ".qoi");
    }
    return static_cast<int>(added.size());
}

// Gives one flag per page. A page the list does not mention counts as read first, and entries that
// are not valid page numbers are skipped.
std::vector<bool> onDemandPages(const nlohmann::json& doc, std::size_t count) {
    std::vector<bool> onDemand(count, false);
    if (doc.contains("onDemand"))
        for (const auto& p : doc["onDemand"])
            if (p.is_number_integer() && p.get<int>() >= 0 && p.get<std::size_t>() < count)
                onDemand[p.get<std::size_t>()] = true;
    return onDemand;
}

} // namespace

int splitFirstScreen(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages,
                     const std::set<std::string>& firstScreen) {
    // Taken before pages are added, which is enough because the routine asks only about pages that
    // pictures come from, and those all exist already.
    const std::vector<bool> onDemand = onDemandPages(doc, pages.size());
    return movePictures(doc, pages, firstScreen, "for the first screen",
                        [&](int page) { return !onDemand[static_cast<std::size_t>(page)]; });
}

SplitPages splitSharp(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages,
                      const std::set<std::string>& sharp) {
    const std::vector<bool> onDemand = onDemandPages(doc, pages.size());
    // Runs before anything is moved, so a refusal leaves the atlas as it was. A sprite the atlas
    // lacks is passed over here and reported by movePictures.
    for (const std::string& name : sharp)
        if (doc["sprites"].contains(name))
            for (const auto& f : doc["sprites"][name]["frames"]) {
                const int page = std::get<0>(rectOf(f));
                if (page >= 0 && static_cast<std::size_t>(page) < pages.size() &&
                    !onDemand[static_cast<std::size_t>(page)])
                    throw ToolError("sprite '" + name + "' to keep sharp is drawn from a page read first");
            }
    // The first new page's number is the page count before the move, so it has to be noted now.
    SplitPages split{static_cast<int>(pages.size()), 0};
    split.count = movePictures(doc, pages, sharp, "to keep sharp", [](int) { return true; });
    // Without this the new pages would count as read first. Being on demand also marks them for
    // halving, which halveAtlas undoes using the returned range.
    for (int i = 0; i < split.count; ++i)
        doc["onDemand"].push_back(split.first + i);
    return split;
}

} // namespace tools::atlas
