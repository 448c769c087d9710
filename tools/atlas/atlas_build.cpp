/*
 * Turns a sprite list and an optional font list into atlas pages plus atlas.json, which tells a
 * reader where each frame lies. SVG frames are rasterised on several threads and measured at full
 * size, then cut to their ink. Fonts join the sprites in the same form, and the frames are packed
 * group by group, with equal images in a group stored once. Sprite, frame and page numbers index
 * several parallel vectors, so their order must stay fixed from packing to the JSON. Problems with
 * the input are thrown as ToolError.
 */
#include "atlas/atlas_build.hpp"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "atlas/glyph_strip.hpp"
#include "atlas/image.hpp"
#include "atlas/qoi.hpp"
#include "atlas/shelf_packer.hpp"
#include "atlas/sprite_list.hpp"
#include "atlas/svg_raster.hpp"
#include "common/tool_error.hpp"

namespace fs = std::filesystem;

namespace tools::atlas {
namespace {

// One sprite ready for packing, whatever it was made from.
struct BuiltSprite {
    std::string name;
    // The size of the uncut frame in logical units; the rasterised images are larger by the atlas
    // scale.
    int w = 0, h = 0;
    double originX = 0, originY = 0;
    // Left, top, right and bottom edges, not a width and height.
    double mask[4] = {0, 0, 0, 0};
    std::optional<double> baseline; // glyph strips only
    std::string pageGroup;          // empty = the shared pages
    bool loadFirst = false;         // its pages are read at start-up (see SpriteDef::loadFirst)
    std::vector<Image> frames;      // only the kept part of each frame, once keepInk has run
    // One entry per frame, like kept, and taken from the full frame before the cut.
    std::vector<std::pair<int, int>> vis;
    std::vector<InkBox> kept; // logical: where that part lies in the frame
    bool inkContact = false;
    std::vector<ContactBits> contact; // one per frame when inkContact
};

// Cuts every frame down to its inked part (see keptBox), remembering where it lay.
void keepInk(BuiltSprite& b, int scale) {
    // Run this once per sprite and after everything else has been measured: ink columns, mask and
    // contact bits are worked out on the full frame, and the cut replaces it. One box is added per
    // frame, so kept lines up with frames.
    for (auto& img : b.frames) {
        b.kept.push_back(keptBox(img, scale));
        img = cut(img, b.kept.back(), scale);
    }
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ToolError(p.string() + ": cannot open the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Rasterises every frame of every listed sprite, spread over a few threads. Sources are read
// first (once each) so that a missing file is reported before any work starts.
std::vector<BuiltSprite> buildSprites(const std::vector<SpriteDef>& defs, const fs::path& folder, int scale,
                                      int jobs) {
    // Filled completely before any thread starts. The workers just look things up in it, which is
    // why they need no lock.
    std::map<std::string, std::string> sources;
    struct Job {
        std::size_t sprite;
        int frame;
    };
    std::vector<Job> work;
    for (std::size_t s = 0; s < defs.size(); ++s) {
        const auto& d = defs[s];
        for (int f = 0; f < d.frames; ++f) {
            std::string path = framePath(d, f);
            if (!sources.count(path)) {
                // Paths in the list are relative to the folder that holds the list.
                fs::path full = folder / path;
                if (!fs::exists(full))
                    throw ToolError(d.source + ": sprite '" + d.name + "': the SVG " + full.string() +
                                    " does not exist");
                sources[path] = readFile(full);
            }
            work.push_back({s, f});
        }
        // Several frames from one fixed drawing would all look the same, so either the path must
        // vary by number or the SVG must be a template.
        if (d.frames > 1 && d.path.find("%d") == std::string::npos && !isTemplate(sources[d.path]))
            throw ToolError(d.source + ": sprite '" + d.name + "' has " + std::to_string(d.frames) +
                            " frames but " + d.path + " holds no ${...} and its path no %d");
    }

    std::vector<BuiltSprite> out(defs.size());
    // The frame vectors get their final size here. Each job then writes to an element of its own,
    // and no vector grows while threads are using it.
    for (std::size_t s = 0; s < defs.size(); ++s)
        out[s].frames.resize(static_cast<std::size_t>(defs[s].frames));

    // One slot per job, so threads can record failures without a lock and the order of the list is
    // kept.
    std::vector<std::string> errors(work.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one thread, so a thread that gets quick
        // drawings simply takes more of them.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            const auto& [s, f] = work[i];
            const auto& d = defs[s];
            std::string path = framePath(d, f);
            std::string label =
                d.source + ": sprite '" + d.name + "' frame " + std::to_string(f) + " (" + path + ")";
            try {
                const std::string& src = sources.at(path);
                std::string svg = isTemplate(src) ? expandTemplate(src, frameVars(f, d.frames, d.vars)) : src;
                out[s].frames[static_cast<std::size_t>(f)] =
                    rasteriseSvg(svg, label, d.width * scale, d.height * scale);
            } catch (const ToolError& e) {
                // An exception leaving a thread's function would end the program, so the error is
                // kept as text and thrown again after the join. The label goes in front only if
                // the message does not start with it already.
                errors[i] = e.what();
                if (errors[i].rfind(label, 0) != 0) errors[i] = label + ": " + errors[i];
            }
        }
    };
    // Zero or a negative number of jobs means one thread per hardware thread; hardware_concurrency
    // may answer 0 when it does not know, hence the minimum of 1.
    int threads = jobs > 0 ? jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min<int>(threads, static_cast<int>(std::max<std::size_t>(work.size(), 1)));
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread runs the worker as well; with one thread the
    // pool stays empty.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();
    // The slots are read after the joins and in list order, so with several bad sprites the one
    // reported does not depend on thread timing.
    for (const auto& e : errors)
        if (!e.empty()) throw ToolError(e);

    for (std::size_t s = 0; s < defs.size(); ++s) {
        const auto& d = defs[s];
        auto& b = out[s];
        b.name = d.name;
        b.w = d.width;
        b.h = d.height;
        b.originX = d.originX;
        b.originY = d.originY;
        b.pageGroup = d.pageGroup;
        b.loadFirst = d.loadFirst;
        b.inkContact = d.contact != ContactMode::Box;
        std::copy(std::begin(d.mask), std::end(d.mask), b.mask);
        InkBox all;
        bool any = false;
        // Joins the ink of all frames into one box: (2,3,10,12) and (4,1,14,9) give (2,1,14,12).
        // Empty frames are skipped, and the first inked one replaces the initial box, so that its
        // default values do not stretch the result.
        for (const auto& img : b.frames) {
            b.vis.push_back(inkColumns(img, scale));
            InkBox box = inkBox(img, scale);
            if (box.empty()) continue;
            if (!any) all = box;
            all = {std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
                   std::max(all.bottom, box.bottom)};
            any = true;
        }
        // An automatic mask covers the ink of the whole animation, so it does not change from
        // frame to frame. It has to be settled before the contact bits, which may be limited to
        // the mask.
        if (d.maskMode == MaskMode::Auto) {
            if (!any) throw ToolError(d.source + ": sprite '" + d.name + "' has mask=auto but draws nothing");
            b.mask[0] = all.left;
            b.mask[1] = all.top;
            b.mask[2] = all.right;
            b.mask[3] = all.bottom;
        }
        if (b.inkContact) {
            LogicalRect within;
            if (d.contact == ContactMode::InkInMask) within = {b.mask[0], b.mask[1], b.mask[2], b.mask[3]};
            for (const auto& img : b.frames)
                b.contact.push_back(contactBits(img, scale, within));
        }
        // Last on purpose, since the steps above need the uncut frames.
        keepInk(b, scale);
    }
    return out;
}

// Brings a glyph strip into the same form as a sprite. The mask is the whole cell and the origin
// stays at 0,0. loadFirst stays false, so a font's page group is read at start-up only if some
// sprite in that group asks for it.
BuiltSprite buildFont(const FontDef& def, int scale) {
    GlyphStrip strip = renderGlyphStrip(def, scale);
    BuiltSprite b;
    b.name = def.name;
    b.w = strip.width;
    b.h = strip.height;
    b.mask[2] = strip.width;
    b.mask[3] = strip.height;
    b.baseline = strip.baseline;
    b.frames = std::move(strip.frames);
    b.vis = std::move(strip.vis);
    b.pageGroup = def.pageGroup;
    keepInk(b, scale);
    return b;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Every 3 bytes, or the part of 3 left at the end, become 4 characters: 4 bytes need (4 + 2) /
    // 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes missing at the end count as zero, and their characters are replaced by = below. A
        // single byte 0xFF gives n = 0xFF0000, digits 63 and 48, and so "/w==".
        const std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16 |
                                (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// Narrows down the candidates when looking for equal frames; sameImage has the final word, so a
// collision costs time but never merges two different drawings. The size is mixed in because 2x3
// and 3x2 images can hold the same run of pixels.
std::uint64_t imageHash(const Image& img) {
    std::uint64_t h = 1469598103934665603ull ^
                      (static_cast<std::uint64_t>(img.w) << 32 | static_cast<std::uint32_t>(img.h));
    for (std::uint32_t p : img.px)
        h = (h ^ p) * 1099511628211ull;
    return h;
}

bool sameImage(const Image& a, const Image& b) {
    return a.w == b.w && a.h == b.h && a.px == b.px;
}

// Writes through a temporary file and a rename, so that a failed build never leaves half a file
// that a later build would take for finished.
void writePng(const Image& page, const fs::path& path) {
    Image copy = page; // cairo wants a mutable buffer
    // The surface borrows the pixels of copy rather than owning them, so copy must outlive it. The
    // stride of w * 4 means rows follow each other with no padding.
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy.px.data()),
                                                             CAIRO_FORMAT_ARGB32, copy.w, copy.h, copy.w * 4);
    fs::path tmp = path;
    tmp += ".tmp";
    cairo_status_t st = cairo_surface_write_to_png(s, tmp.string().c_str());
    // Destroyed before the status is checked, so the throw below does not leak the surface.
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        throw ToolError(path.string() + ": cannot write the PNG: " + cairo_status_to_string(st));
    fs::rename(tmp, path);
}

// Also used for the bytes of QOI pages, so the stream is binary and the size comes from the view,
// not from a terminating zero.
void writeText(std::string_view text, const fs::path& path) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, so the file gets its final name
        // after its contents have been written out.
        std::ofstream out(tmp, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) throw ToolError(path.string() + ": cannot write the file");
    }
    fs::rename(tmp, path);
}

} // namespace

// Returns the numbers of sprites, frames and pages. Frames that share a place on a page are still
// counted one by one.
AtlasSummary buildAtlas(const AtlasOptions& opt) {
    if (opt.scale < 1 || opt.scale > 8) throw ToolError("the atlas scale must be 1..8");
    if (opt.format != "qoi" && opt.format != "png") throw ToolError("the page format must be qoi or png");
    fs::path listPath(opt.spriteList);
    auto defs = parseSpriteList(opt.spriteList);
    std::vector<BuiltSprite> sprites = buildSprites(defs, listPath.parent_path(), opt.scale, opt.jobs);
    if (!opt.fontList.empty()) {
        for (const auto& fd : parseFontList(opt.fontList)) {
            // The JSON is keyed by name, so a second entry would replace the first. Fonts are
            // added to sprites as they are built, so this also finds two fonts with the same name.
            for (const auto& s : sprites)
                if (s.name == fd.name)
                    throw ToolError(fd.source + ": '" + fd.name + "' is already the name of a sprite");
            sprites.push_back(buildFont(fd, opt.scale));
        }
    }

    // The shared sprites fill the first pages, which the game loads at start-up; each page group
    // then gets pages of its own, loaded when the game first draws from them.
    std::vector<std::string> groupNames{""};
    // Runs parallel to groupNames. Group 0 is the shared one and is there even when no sprite uses
    // it, so g > 0 below can stand for pages loaded on demand.
    std::vector<std::vector<std::size_t>> groups(1);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Groups are numbered in the order they first appear, which gives the same page order for
        // the same lists.
        auto g = std::find(groupNames.begin(), groupNames.end(), sprites[i].pageGroup);
        if (g == groupNames.end()) {
            groupNames.push_back(sprites[i].pageGroup);
            groups.emplace_back();
            g = groupNames.end() - 1;
        }
        groups[static_cast<std::size_t>(g - groupNames.begin())].push_back(i);
    }
    std::vector<Image> pages;
    // readFirst is a subset of onDemand: pages of a named group that should nevertheless be read
    // at start-up.
    std::vector<int> onDemand, readFirst;
    std::vector<std::vector<PackPlace>> places(sprites.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Frames that come out the same (an animation holding still, one drawing listed twice)
        // share one place on the page.
        std::vector<const Image*> unique;
        // Made afresh for each group, so a drawing used in two groups is stored in both and
        // neither needs the other's pages.
        std::unordered_multimap<std::uint64_t, std::size_t> byHash;
        // Frames A, B, A give unique = {A, B} and uniqueOf = {0, 1, 0}. The pointers in unique
        // refer to images inside sprites, which must not be changed or moved until the pixels have
        // been copied.
        std::vector<std::size_t> uniqueOf; // per frame of the group, in order
        for (std::size_t i : groups[g])
            for (const Image& img : sprites[i].frames) {
                const std::uint64_t h = imageHash(img);
                // One past the end stands for not found; the search replaces it when an equal
                // image turns up.
                std::size_t u = unique.size();
                for (auto [it, last] = byHash.equal_range(h); it != last; ++it)
                    if (sameImage(*unique[it->second], img)) u = it->second;
                if (u == unique.size()) {
                    unique.push_back(&img);
                    byHash.emplace(h, u);
                }
                uniqueOf.push_back(u);
            }
        // The shared group has no frames when every sprite belongs to a named group; it then adds
        // no page.
        if (unique.empty()) continue;
        std::vector<PackSize> sizes;
        for (const Image* img : unique)
            sizes.push_back({img->w, img->h});
        PackResult packed = shelfPack(sizes, opt.maxPageSize, opt.maxPageSize, opt.padding);
        // The packer numbers the pages of each group from 0. If two pages exist already, this
        // group's page 0 is page 2 of the atlas.
        const int first = static_cast<int>(pages.size());
        // One sprite with loadFirst is enough to mark all the pages of its group. The shared pages
        // are left out, being loaded at start-up anyway.
        const bool readsFirst = g > 0 && std::any_of(groups[g].begin(), groups[g].end(),
                                                     [&](std::size_t i) { return sprites[i].loadFirst; });
        for (const auto& ps : packed.pageSizes) {
            // The size before the page is added is the index that the page is about to get.
            if (g > 0) onDemand.push_back(static_cast<int>(pages.size()));
            if (readsFirst) readFirst.push_back(static_cast<int>(pages.size()));
            pages.emplace_back(ps.w, ps.h);
        }
        for (std::size_t u = 0; u < unique.size(); ++u) {
            const PackPlace& at = packed.places[u];
            // Taken after all pages of the group have been added, since growing the vector could
            // move them.
            Image& page = pages[static_cast<std::size_t>(first + at.page)];
            const Image& img = *unique[u];
            for (int y = 0; y < img.h; ++y)
                std::copy_n(img.px.begin() + static_cast<long>(img.index(0, y)), img.w,
                            page.px.begin() + static_cast<long>(page.index(at.x, at.y + y)));
        }
        // Counts frames in the same nested order in which uniqueOf was filled; changing one loop
        // without the other would give frames the wrong places.
        std::size_t item = 0;
        for (std::size_t i : groups[g])
            for (std::size_t f = 0; f < sprites[i].frames.size(); ++f, ++item) {
                // A copy, because several frames may share one place and adding first to the
                // original would shift it more than once.
                PackPlace at = packed.places[uniqueOf[item]];
                at.page += first;
                places[i].push_back(at);
            }
    }

    nlohmann::json doc;
    doc["scale"] = opt.scale;
    doc["pages"] = nlohmann::json::array();
    // The position in this list is the number that frames give as their page, so the two must stay
    // in step.
    for (std::size_t p = 0; p < pages.size(); ++p)
        doc["pages"].push_back("atlas" + std::to_string(p) + "." + opt.format);
    doc["onDemand"] = onDemand;
    doc["readFirst"] = readFirst;
    doc["sprites"] = nlohmann::json::object();
    int frameCount = 0;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const BuiltSprite& s = sprites[i];
        nlohmann::json js;
        js["w"] = s.w;
        js["h"] = s.h;
        js["origin"] = {s.originX, s.originY};
        js["mask"] = {s.mask[0], s.mask[1], s.mask[2], s.mask[3]};
        // Left out for ordinary sprites, so a reader has to treat the key as optional.
        if (s.baseline) js["baseline"] = *s.baseline;
        if (s.inkContact) {
            // Per frame: the solid pixels' box (left, top, width, height) and its rows of bits.
            js["contact"] = nlohmann::json::array();
            // Stored as a corner with width and height, unlike mask, which keeps its four edges.
            // The rows are bytes and JSON holds text, hence the base64.
            for (const ContactBits& c : s.contact)
                js["contact"].push_back({c.box.left, c.box.top, c.box.right - c.box.left,
                                         c.box.bottom - c.box.top, base64(c.rows)});
        }
        js["frames"] = nlohmann::json::array();
        for (std::size_t f = 0; f < s.frames.size(); ++f) {
            const InkBox& k = s.kept[f];
            const PackPlace& at = places[i][f];
            // A frame with no clear pixel at all (a background) is drawn without blending.
            const Image& img = s.frames[f];
            // The empty check is needed because all_of over no pixels is true. The test looks at
            // the cut frame, so clear borders that were cut away do not count against it.
            const bool opaque =
                !img.px.empty() &&
                std::all_of(img.px.begin(), img.px.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
            // x, y, w and h are pixels on the page, while ox, oy, tw and th are logical units:
            // where the cut part lies in the full frame and how large it is there.
            js["frames"].push_back({{"page", at.page},
                                    {"x", at.x},
                                    {"y", at.y},
                                    {"w", s.frames[f].w},
                                    {"h", s.frames[f].h},
                                    {"ox", k.left},
                                    {"oy", k.top},
                                    {"tw", k.right - k.left},
                                    {"th", k.bottom - k.top},
                                    {"vis", {s.vis[f].first, s.vis[f].second}}});
            if (opaque) js["frames"].back()["opaque"] = true;
            ++frameCount;
        }
        doc["sprites"][s.name] = std::move(js);
    }

    fs::path out(opt.outDir);
    fs::create_directories(out);
    // The names this build is about to write, so that the clean-up further down spares them.
    std::set<std::string> written;
    for (const auto& name : doc["pages"])
        written.insert(name.get<std::string>());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const fs::path file = out / doc["pages"][p].get<std::string>();
        if (opt.format == "png") {
            writePng(pages[p], file);
        } else {
            const std::vector<std::uint8_t> bytes = encodeQoi(pages[p]);
            writeText({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, file);
        }
    }
    // Pages left over from an earlier atlas (larger, or in the other format) would only confuse
    // a reader of the folder.
    std::vector<fs::path> stale;
    // Files are collected first and removed afterwards, because deleting entries during the walk
    // leaves it open what the iterator still reports.
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        // A page name is atlas, at least one digit and a four-character ending. The length test
        // comes first, since the digit range is only valid for names longer than 5 + 4 characters.
        // So atlas12.png matches, while atlas.json fails on the dot where a digit should be.
        const bool page =
            name.rfind("atlas", 0) == 0 && name.size() > 9 &&
            std::all_of(name.begin() + 5, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; }) &&
            (name.ends_with(".png") || name.ends_with(".qoi"));
        if (page && !written.count(name)) stale.push_back(entry.path());
    }
    for (const auto& p : stale)
        fs::remove(p);
    // Written after the pages, so the files it names are already in the folder when it appears.
    writeText(doc.dump(1) + "\n", out / "atlas.json");
    return {static_cast<int>(sprites.size()), frameCount, static_cast<int>(pages.size())};
}

} // namespace tools::atlas
