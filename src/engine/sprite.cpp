/*
 * Turns the text of atlas.json into a SpriteAtlas, and gives up at the first value that fails a
 * check. load reads the file and hands its text to parse, which takes the pages first, because
 * their number bounds the page lists, the page scales and the page of each frame. spriteOf then
 * builds each sprite and calls frameOf for its frames. The helpers report trouble by throwing Bad;
 * parse turns that into the error text and a null pointer, so a half-filled atlas never reaches
 * the caller.
 */
#include "engine/sprite.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Atlas pages are at most this many pixels a side (the atlas tool's and the textures' limit);
// logical sizes and positions stay within the same bound.
constexpr double kMaxPixels = 16384;
// Bounds a scale both ways: from 1/16 to 16 atlas pixels per room pixel.
constexpr double kMaxScale = 16;
constexpr std::size_t kMaxPages = 4096;

// Thrown by the helpers below and caught in parse, which puts "atlas.json: " in front of the text.
struct Bad {
    std::string why;
};

// Numbers go through a stream so that a bound held as a double reads "16384" in a message, where
// dump() would write "16384.0". Other values appear as their JSON text.
std::string shown(const Json& j) {
    if (!j.is_number()) return j.dump();
    std::ostringstream s;
    s << j.get<double>();
    return s.str();
}

// `v`, the entry `key` (or `key`[index], when index >= 0) of what `where` names, as a finite
// number from lo to hi. The names are put together only for a message.
double checked(const Json& v, const char* key, int index, double lo, double hi, const std::string& where) {
    // A value that is no number becomes NaN, so the one test below turns it away too. The isfinite
    // test is needed for that: NaN compares false with both bounds and would otherwise pass.
    const double n = v.is_number() ? v.get<double>() : NAN;
    if (!std::isfinite(n) || n < lo || n > hi) {
        const std::string name = index < 0 ? key : std::string(key) + "[" + std::to_string(index) + "]";
        throw Bad{where + ": " + name + " is " + shown(v) + ", not a number from " + shown(lo) + " to " +
                  shown(hi)};
    }
    return n;
}

// The range is checked before the cast, so callers must pass bounds that fit an int. A number
// written as 3.0 is taken as 3, while 2.5 is refused.
int wholeOf(const Json& v, const char* key, double lo, double hi, const std::string& where) {
    const double n = checked(v, key, -1, lo, hi, where);
    if (n != std::floor(n)) throw Bad{where + ": " + key + " is " + shown(v) + ", not a whole number"};
    return static_cast<int>(n);
}

// The number under `key` of `obj`, finite and from lo to hi; `where` names the entry for the
// message otherwise.
double number(const Json& obj, const char* key, double lo, double hi, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) throw Bad{where + ": no " + key};
    return checked(*it, key, -1, lo, hi, where);
}

// Only a missing key gives `def`, which is returned unchecked. An entry that is present but wrong,
// null included, still throws.
double numberOr(const Json& obj, const char* key, double def, double lo, double hi,
                const std::string& where) {
    const auto it = obj.find(key);
    return it == obj.end() ? def : checked(*it, key, -1, lo, hi, where);
}

int whole(const Json& obj, const char* key, double lo, double hi, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) throw Bad{where + ": no " + key};
    return wholeOf(*it, key, lo, hi, where);
}

// The list of `n` numbers under `key` of `obj`.
const Json& listOf(const Json& obj, const char* key, std::size_t n, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_array() || it->size() != n)
        throw Bad{where + ": " + key + " is not a list of " + std::to_string(n) + " numbers"};
    return *it;
}

double item(const Json& list, const char* key, std::size_t i, double lo, double hi,
            const std::string& where) {
    return checked(list[i], key, static_cast<int>(i), lo, hi, where);
}

// Needs the width and height of `info` filled in already, since they stand in for a missing tw, th
// or vis.
SpriteFrame frameOf(const Json& f, const SpriteInfo& info, std::size_t pages, const std::string& where) {
    if (!f.is_object()) throw Bad{where + " is not an object"};
    SpriteFrame fr;
    // With no pages, a given page number fails here, as its range would be 0 to -1. A frame that
    // names no page gets 0 without a check, so the next line has to catch that case.
    fr.page = f.contains("page") ? whole(f, "page", 0, static_cast<double>(pages) - 1, where) : 0;
    if (pages == 0) throw Bad{where + ": the atlas has no pages"};
    fr.x = whole(f, "x", 0, kMaxPixels, where);
    fr.y = whole(f, "y", 0, kMaxPixels, where);
    // The limit shrinks with the position so the part ends within the page bound: at x = 16000, w
    // may be at most 384. This is why x and y are read first.
    fr.w = whole(f, "w", 0, kMaxPixels - fr.x, where);
    fr.h = whole(f, "h", 0, kMaxPixels - fr.y, where);
    fr.ox = numberOr(f, "ox", 0, -kMaxPixels, kMaxPixels, where);
    fr.oy = numberOr(f, "oy", 0, -kMaxPixels, kMaxPixels, where);
    // The lower bound of -1 lets the index spell out the "whole frame" marker; keptRect treats any
    // negative size that way.
    fr.tw = numberOr(f, "tw", info.width, -1, kMaxPixels, where);
    fr.th = numberOr(f, "th", info.height, -1, kMaxPixels, where);
    if (const auto opaque = f.find("opaque"); opaque != f.end()) {
        if (!opaque->is_boolean()) throw Bad{where + ": opaque is not true or false"};
        fr.opaque = opaque->get<bool>();
    }
    if (f.contains("vis")) {
        const Json& vis = listOf(f, "vis", 2, where);
        fr.visLeft = item(vis, "vis", 0, -kMaxPixels, kMaxPixels, where);
        fr.visRight = item(vis, "vis", 1, -kMaxPixels, kMaxPixels, where);
    } else {
        // visLeft keeps its default of 0, so a frame without "vis" counts as inked over its full
        // width.
        fr.visRight = info.width;
    }
    return fr;
}

// Reads the logical size before the frames, because frameOf falls back on it. `where` grows along
// the way, giving messages such as "sprite 'x', frame 2: no w".
SpriteInfo spriteOf(const std::string& name, const Json& s, std::size_t pages) {
    const std::string where = "sprite '" + name + "'";
    if (!s.is_object()) throw Bad{where + " is not an object"};
    SpriteInfo info;
    info.name = name;
    info.width = number(s, "w", 0, kMaxPixels, where);
    info.height = number(s, "h", 0, kMaxPixels, where);
    const Json& origin = listOf(s, "origin", 2, where);
    info.originX = item(origin, "origin", 0, -kMaxPixels, kMaxPixels, where);
    info.originY = item(origin, "origin", 1, -kMaxPixels, kMaxPixels, where);
    const Json& mask = listOf(s, "mask", 4, where);
    info.mask = {item(mask, "mask", 0, -kMaxPixels, kMaxPixels, where),
                 item(mask, "mask", 1, -kMaxPixels, kMaxPixels, where),
                 item(mask, "mask", 2, -kMaxPixels, kMaxPixels, where),
                 item(mask, "mask", 3, -kMaxPixels, kMaxPixels, where)};
    const auto frames = s.find("frames");
    // The list must be there but may be empty, which gives a sprite whose frameCount() is 0.
    if (frames == s.end() || !frames->is_array()) throw Bad{where + ": frames is not a list"};
    for (std::size_t i = 0; i < frames->size(); ++i)
        info.frames.push_back(frameOf((*frames)[i], info, pages, where + ", frame " + std::to_string(i)));
    // The contact masks: one per frame, built from the frames' ink.
    if (const auto contact = s.find("contact"); contact != s.end()) {
        if (!contact->is_array()) throw Bad{where + ": contact is not a list of masks"};
        for (const auto& c : *contact) {
            ContactMask m;
            // The order of these tests matters: the shape is settled before any entry is indexed,
            // and the fifth entry is known to be a string before get_ref asks for one. A number
            // out of range throws its own message from wholeOf; the "damaged" one covers a wrong
            // shape or a false result from assignBase64.
            if (!c.is_array() || c.size() != 5 || !c[4].is_string() ||
                !m.assignBase64(wholeOf(c[0], "contact", -kMaxPixels, kMaxPixels, where),
                                wholeOf(c[1], "contact", -kMaxPixels, kMaxPixels, where),
                                wholeOf(c[2], "contact", 0, kMaxPixels, where),
                                wholeOf(c[3], "contact", 0, kMaxPixels, where),
                                c[4].get_ref<const std::string&>()))
                throw Bad{where + " has a damaged contact mask"};
            info.contact.push_back(std::move(m));
        }
        // Masks pair with frames by index, so a "contact" list that is present must match the
        // frames in number. An empty list passes only for a sprite without frames.
        if (info.contact.size() != info.frames.size())
            throw Bad{where + " has not one contact mask per frame"};
    }
    return info;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(const std::filesystem::path& dataDir, std::string& error) {
    // Opening at the end (ate) makes tellg() below give the file's size.
    std::ifstream in(dataDir / "atlas.json", std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + (dataDir / "atlas.json").string();
        return nullptr;
    }
    // Read whole in one go: the index is a megabyte, and a character at a time took milliseconds.
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    // Back to the start, since the stream still stands at the end. An empty file then reads its
    // zero bytes without failing, and parse refuses the empty text.
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = "cannot read " + (dataDir / "atlas.json").string();
        return nullptr;
    }
    return parse(text, dataDir, error);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::parse(std::string_view text, const std::filesystem::path& dataDir,
                                                std::string& error) {
    // The last argument turns off exceptions for bad syntax; the parser returns a discarded value
    // instead, which the next test looks for.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "atlas.json is not valid JSON";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    try {
        atlas->scale_ = numberOr(doc, "scale", 1.0, 1.0 / kMaxScale, kMaxScale, "the atlas");
        const auto pages = doc.find("pages");
        if (pages == doc.end() || !pages->is_array() || pages->size() > kMaxPages)
            throw Bad{"pages is not a list of at most " + std::to_string(kMaxPages) + " file names"};
        for (const auto& p : *pages) {
            if (!p.is_string()) throw Bad{"page " + p.dump() + " is not a file name"};
            atlas->pages_.push_back(dataDir / p.get<std::string>());
        }
        // Lists of page numbers, each marking its pages in `flags`.
        const auto pageList = [&](const char* key, std::vector<bool>& flags) {
            // Sized to the pages even when the key is missing, so each page has a flag and it is
            // false unless listed.
            flags.assign(atlas->pages_.size(), false);
            const auto list = doc.find(key);
            if (list == doc.end()) return;
            if (!list->is_array()) throw Bad{std::string(key) + " is not a list of pages"};
            // The highest page number allowed, which keeps the index into `flags` in range.
            // Without pages it is -1 and any entry is refused. Naming a page twice does no harm.
            const double last = static_cast<double>(atlas->pages_.size()) - 1;
            for (const Json& page : *list)
                flags[static_cast<std::size_t>(wholeOf(page, "page", 0, last, key))] = true;
        };
        pageList("onDemand", atlas->onDemand_);
        pageList("readFirst", atlas->readFirst_);
        // Without this key pageScales_ stays empty and pageScale() answers with scale_. When
        // given, the list must hold exactly one number per page.
        if (doc.contains("pageScales")) {
            const Json& ps = listOf(doc, "pageScales", atlas->pages_.size(), "the atlas");
            for (std::size_t i = 0; i < atlas->pages_.size(); ++i)
                atlas->pageScales_.push_back(
                    item(ps, "pageScales", i, 1.0 / kMaxScale, kMaxScale, "the atlas"));
        }
        const auto sprites = doc.find("sprites");
        if (sprites == doc.end() || !sprites->is_object()) throw Bad{"sprites is not an object"};
        for (const auto& [name, s] : sprites->items())
            atlas->sprites_.emplace(name, spriteOf(name, s, atlas->pages_.size()));
    } catch (const Bad& bad) {
        error = "atlas.json: " + bad.why;
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // An exception from the JSON library ends the load the same way as a Bad, so neither kind
        // gets out of parse.
        error = std::string("atlas.json: ") + e.what();
        return nullptr;
    }
    return atlas;
}

// The pointer leads into the map. Adding other sprites leaves it valid, as an unordered_map does
// not move its elements when it grows; it must not outlive the atlas.
Sprite SpriteAtlas::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// The name is copied first because `info` is moved into the map along with it, and the stored
// sprite must keep its own name. Adding a name that exists overwrites that sprite in place, so a
// Sprite found earlier shows the new contents.
void SpriteAtlas::add(SpriteInfo info) {
    auto name = info.name;
    sprites_.insert_or_assign(std::move(name), std::move(info));
}

} // namespace engine
