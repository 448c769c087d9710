/*
 * Turns a built atlas into a smaller copy by editing the index and the page files side by side in
 * memory, and writes to the output folder only at the end. The index is a JSON document and each
 * page a byte vector at the same position as its name in that document, so a page number means the
 * same in both. The splits run first and may add pages, then the pages to halve are chosen, then
 * pixels and frame places are halved together, and the merges come last. Bad input is refused with
 * ToolError before the output folder is touched.
 */
#include "atlas/atlas_halve.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "atlas/atlas_merge.hpp"
#include "atlas/atlas_split.hpp"
#include "atlas/qoi.hpp"
#include "common/tool_error.hpp"

namespace fs = std::filesystem;

namespace tools::atlas {
namespace {

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ToolError(p.string() + ": cannot open the file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Through a temporary file and a rename, and not at all when the file holds these bytes already.
void writeIfDifferent(const std::vector<std::uint8_t>& bytes, const fs::path& path) {
    // The size is compared first, so the old file is read only when its length already matches.
    if (fs::exists(path) && fs::file_size(path) == bytes.size() && readBytes(path) == bytes) return;
    fs::path tmp = path;
    // The temporary file lies beside the target, so the rename stays within one folder and
    // replaces the old file in one step.
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename; otherwise buffered bytes might not
        // yet be in the file.
        std::ofstream out(tmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw ToolError(path.string() + ": cannot write the file");
    }
    fs::rename(tmp, path);
}

// Reads a field that must be stored as an integer: a missing key, a string or a number written as
// 3.0 is refused. `where` opens the message, so the caller can name the sprite.
int whole(const nlohmann::json& frame, const char* key, const std::string& where) {
    const auto it = frame.find(key);
    if (it == frame.end() || !it->is_number_integer()) throw ToolError(where + ": no whole " + key);
    return it->get<int>();
}

// A page read first whose every picture the splits moved elsewhere (the desktop's own page of the
// title's sprites, all of them on the first download's pages here) is written empty and read
// first no longer: else the first download would carry it for nothing.
void emptyUndrawnFirstPages(nlohmann::json& doc, std::vector<std::vector<std::uint8_t>>& pages) {
    if (!doc.contains("readFirst") || !doc["readFirst"].is_array()) return;
    // Marks the pages some frame still points to. This must run after the splits, since they are
    // what redirects frames; a frame with no page field counts as page 0.
    std::vector<bool> drawn(pages.size(), false);
    for (const auto& [name, sprite] : doc["sprites"].items())
        for (const auto& f : sprite["frames"]) {
            const int page = f.contains("page") ? whole(f, "page", "sprite '" + name + "'") : 0;
            if (page >= 0 && static_cast<std::size_t>(page) < pages.size())
                drawn[static_cast<std::size_t>(page)] = true;
        }
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& p : doc["readFirst"]) {
        // Entries that are not integers or lie outside the atlas are not judged here and stay in
        // the list as they are.
        const bool undrawn = p.is_number_integer() && p.get<int>() >= 0 &&
                             p.get<std::size_t>() < pages.size() && !drawn[p.get<std::size_t>()];
        if (undrawn)
            pages[p.get<std::size_t>()] = encodeQoi(Image(1, 1));
        else
            kept.push_back(p);
    }
    doc["readFirst"] = kept;
}

} // namespace

Image halveImage(const Image& img) {
    // Sizes round up, so an odd edge keeps its last pixels: a width of 5 gives 3.
    Image out((img.w + 1) / 2, (img.h + 1) / 2);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    // Pixels past the edge add nothing to the sum, yet the division below is still
                    // by 4. In the last column of an odd width, two opaque pixels give alpha (255
                    // + 255 + 2) / 4 = 128.
                    if (sx >= img.w || sy >= img.h) continue;
                    const std::uint32_t p = img.px[img.index(sx, sy)];
                    // The four 8-bit channels are summed apart, so none carries into its
                    // neighbour.
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (p >> (8 * c)) & 0xff;
                }
            std::uint32_t p = 0;
            // Adding 2 rounds to the nearest value: 10, 11, 11 and 11 sum to 43, and 45 / 4 gives
            // 11 where plain division would give 10.
            for (int c = 0; c < 4; ++c)
                p |= ((sum[c] + 2) / 4) << (8 * c);
            out.px[out.index(x, y)] = p;
        }
    return out;
}

HalveSummary halveAtlas(const fs::path& in, const fs::path& out, const std::vector<std::string>& keep,
                        const std::vector<std::string>& firstScreen, const std::vector<std::string>& sharp,
                        const std::vector<std::vector<std::string>>& merges) {
    const std::vector<std::uint8_t> indexBytes = readBytes(in / "atlas.json");
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // reports under the file's name.
    nlohmann::json doc = nlohmann::json::parse(indexBytes.begin(), indexBytes.end(), nullptr, false);
    // Looking up a missing key here inserts a null, which then fails the type test, so absent and
    // mistyped fields end in the same error.
    if (doc.is_discarded() || !doc.is_object() || !doc["pages"].is_array() || !doc["scale"].is_number())
        throw ToolError((in / "atlas.json").string() + ": not an atlas index");
    const double scale = doc["scale"].get<double>();
    // This function writes pageScales itself, so its presence marks an atlas already processed;
    // halving one again would divide its frame places twice.
    if (doc.contains("pageScales")) throw ToolError((in / "atlas.json").string() + ": halved already");
    if (!doc["sprites"].is_object()) throw ToolError((in / "atlas.json").string() + ": no sprites");
    std::vector<std::vector<std::uint8_t>> pageBytes;
    for (std::size_t i = 0; i < doc["pages"].size(); ++i) {
        const std::string name = doc["pages"][i].is_string() ? doc["pages"][i].get<std::string>() : "";
        // The name is joined to both the input and the output folder, so it has to be a bare file
        // name.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name == "." || name == "..")
            throw ToolError((in / "atlas.json").string() + ": page " + std::to_string(i) +
                            " is not a file name");
        pageBytes.push_back(readBytes(in / name));
    }
    HalveSummary sum;
    for (const std::string& name : sharp)
        if (std::find(firstScreen.begin(), firstScreen.end(), name) != firstScreen.end())
            throw ToolError("sprite '" + name + "' is named both for the first screen and to keep sharp");
    // The first screen's pages are added before the sharp split, which looks up afresh which pages
    // are on demand and counts these as read first.
    if (!firstScreen.empty())
        sum.split = splitFirstScreen(doc, pageBytes, {firstScreen.begin(), firstScreen.end()});
    const SplitPages sharpPages = splitSharp(doc, pageBytes, {sharp.begin(), sharp.end()});
    sum.sharp = sharpPages.count;
    emptyUndrawnFirstPages(doc, pageBytes);
    // Taken after both splits, so it covers the pages they added; pages made by the merges come
    // later and are not counted.
    const std::size_t pageCount = doc["pages"].size();
    // Halving starts from the on-demand list, then the sharp pages and the pages of kept sprites
    // are taken out again. A page in none of these groups stays whole.
    std::vector<bool> halve(pageCount, false);
    if (doc.contains("onDemand"))
        for (const auto& p : doc["onDemand"]) {
            if (!p.is_number_integer() || p.get<int>() < 0 || p.get<std::size_t>() >= pageCount)
                throw ToolError((in / "atlas.json").string() + ": onDemand names a page it does not have");
            halve[p.get<std::size_t>()] = true;
        }
    // splitSharp lists its new pages as on demand, so the loop above has just marked them for
    // halving. With no sharp sprites the range is empty.
    for (int p = sharpPages.first; p < sharpPages.first + sharpPages.count; ++p)
        halve[static_cast<std::size_t>(p)] = false;
    for (const std::string& name : keep) {
        const auto sprite = doc["sprites"].find(name);
        if (sprite == doc["sprites"].end() || !(*sprite)["frames"].is_array())
            throw ToolError("no sprite '" + name + "' to keep whole");
        // Keeping one sprite keeps every page it is drawn from, along with whatever else is on
        // those pages. The frames are read after the splits, so these are the pages it uses now.
        for (const auto& f : (*sprite)["frames"]) {
            const int page = f.contains("page") ? whole(f, "page", "sprite '" + name + "'") : 0;
            if (page >= 0 && static_cast<std::size_t>(page) < pageCount)
                halve[static_cast<std::size_t>(page)] = false;
        }
    }

    std::vector<double> scales;
    for (std::size_t i = 0; i < pageCount; ++i) {
        const std::string name = doc["pages"][i].get<std::string>();
        if (halve[i]) {
            if (!name.ends_with(".qoi"))
                throw ToolError((in / name).string() + ": only QOI pages can be halved");
            // The decoder is given bytes only, so the page's path is added to its error here.
            try {
                pageBytes[i] = encodeQoi(halveImage(decodeQoi(pageBytes[i])));
            } catch (const ToolError& e) {
                throw ToolError((in / name).string() + ": " + e.what());
            }
            ++sum.halved;
        }
        // Each page gets a scale, halved or not. At scale 2 a frame 40 pixels wide is 20 logical
        // pixels; on a halved page it is 20 pixels at scale 1, still 20 logical.
        scales.push_back(halve[i] ? scale / 2 : scale);
    }
    for (auto& [name, sprite] : doc["sprites"].items())
        for (auto& f : sprite["frames"]) {
            const std::string where = "sprite '" + name + "'";
            const int page = f.contains("page") ? whole(f, "page", where) : 0;
            if (page < 0 || static_cast<std::size_t>(page) >= pageCount)
                throw ToolError(where + ": a frame on a page the atlas does not have");
            if (!halve[static_cast<std::size_t>(page)]) continue;
            // Frames are cut at whole logical pixels, so at an even scale every edge halves exactly.
            for (const char* key : {"x", "y", "w", "h"}) {
                // All four values must be even, or the frame would begin or end inside an averaged
                // block. A frame at x 10 with width 40 becomes x 5 with width 20, while x 7 is
                // refused.
                const int v = whole(f, key, where);
                if (v % 2 != 0) throw ToolError(where + ": a frame edge at an odd pixel cannot be halved");
                f[key] = v / 2;
            }
        }
    // Merging cuts pictures out by their frame places, so it has to wait until pixels and places
    // are both halved. It also needs the finished scales, to which it adds one for each new page.
    // A result of -1 means there was nothing to merge and is not counted.
    for (const std::vector<std::string>& together : merges)
        if (mergePages(doc, pageBytes, scales, together) >= 0) ++sum.merged;

    fs::create_directories(out);
    std::set<std::string> names;
    // Emptied pages are written too, since the index still names them. The names collected here
    // decide which old files survive the clean-up below.
    for (std::size_t i = 0; i < pageBytes.size(); ++i) {
        const std::string name = doc["pages"][i].get<std::string>();
        names.insert(name);
        writeIfDifferent(pageBytes[i], out / name);
        ++sum.pages;
    }
    // The merges have lengthened the list along with the pages, so it still holds one scale per
    // page.
    doc["pageScales"] = scales;
    const std::string text = doc.dump() + "\n";
    writeIfDifferent({text.begin(), text.end()}, out / "atlas.json");

    // Pages of an earlier atlas (one with more pages) would only confuse a reader of the folder.
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        // Only page files whose names begin with "atlas" are candidates, so atlas.json and
        // unrelated files stay.
        if (name.rfind("atlas", 0) == 0 && (name.ends_with(".qoi") || name.ends_with(".png")) &&
            !names.count(name))
            fs::remove(entry.path());
    }
    return sum;
}

} // namespace tools::atlas
