/*
 * Turns the lines of a sprite list into checked SpriteDef records and works out the SVG path of
 * each frame. parseSpriteList gets the split words from readWordLines and hands each line to
 * parseLine, which reads three fixed words and then key=value settings in whatever order they
 * stand. The helpers throw ToolError without a position, and parseSpriteList puts file and line in
 * front. Values that depend on the size wait until the whole line has been read.
 */
#include "atlas/sprite_list.hpp"

#include <cctype>
#include <set>

#include "common/line_words.hpp"
#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

// Splits at the first x, so 64x32 gives width 64 and height 32. In 64x32x2 the second part is
// 32x2, which parseInt refuses.
void parseSize(SpriteDef& d, const std::string& v) {
    auto x = v.find('x');
    if (x == std::string::npos) throw ToolError("size must be WxH, not '" + v + "'");
    d.width = parseInt(v.substr(0, x), "size");
    d.height = parseInt(v.substr(x + 1), "size");
    if (d.width <= 0 || d.height <= 0 || d.width > 4096 || d.height > 4096)
        throw ToolError("size " + v + " is out of range");
}

SpriteDef parseLine(const std::vector<std::string>& w) {
    // The fourth word is there because size is required; a line whose settings leave it out is
    // caught after the loop.
    if (w.size() < 4) throw ToolError("a sprite line needs: name svg-path frames size=WxH ...");
    SpriteDef d;
    d.name = w[0];
    if (!isName(d.name)) throw ToolError("'" + d.name + "' is not a sprite name (letters, digits, _)");
    d.path = w[1];
    d.frames = parseInt(w[2], "frames");
    if (d.frames < 1 || d.frames > 1000) throw ToolError("frames must be 1..1000");
    bool haveSize = false, haveOrigin = false;
    std::string origin;
    for (std::size_t i = 3; i < w.size(); ++i) {
        auto kv = splitKeyValue(w[i]);
        if (!kv) throw ToolError("'" + w[i] + "' is not key=value");
        const auto& [key, value] = *kv;
        // splitKeyValue never returns an empty key, so key[0] exists. A bare $ leaves an empty
        // var, which isName refuses.
        if (key[0] == '$') {
            std::string var = key.substr(1);
            if (!isName(var)) throw ToolError("'" + key + "' is not a variable name");
            // Whether the value parses decides its kind: $k=0.5 becomes a number that expressions
            // can use, while $fill=#ffcc00 fails parseNumber and is kept as text.
            try {
                d.vars.numbers[var] = parseNumber(value, var);
            } catch (const ToolError&) {
                d.vars.texts[var] = value;
            }
        } else if (key == "size") {
            parseSize(d, value);
            haveSize = true;
        } else if (key == "origin") {
            origin = value;
            haveOrigin = true;
        } else if (key == "mask") {
            if (value == "full") {
                d.maskMode = MaskMode::Full;
            } else if (value == "auto") {
                d.maskMode = MaskMode::Auto;
            } else {
                auto m = parseNumberList(value, ',', "mask");
                if (m.size() != 4) throw ToolError("mask must be L,T,R,B, full or auto");
                // Right and bottom are exclusive, so equal edges enclose nothing: 4,0,4,10 is
                // refused because 4 <= 4.
                if (m[2] <= m[0] || m[3] <= m[1]) throw ToolError("mask " + value + " is empty");
                d.maskMode = MaskMode::Given;
                for (int k = 0; k < 4; ++k)
                    d.mask[k] = m[static_cast<std::size_t>(k)];
            }
        } else if (key == "contact") {
            if (value == "ink")
                d.contact = ContactMode::Ink;
            else if (value == "ink-in-mask")
                d.contact = ContactMode::InkInMask;
            else if (value == "box")
                d.contact = ContactMode::Box;
            else
                throw ToolError("contact must be ink, ink-in-mask or box, not '" + value + "'");
        } else if (key == "page") {
            // own and shared pass isName too, so one check covers all three forms. An empty value
            // fails it, so the empty group comes only from shared or from leaving the key out.
            if (!isName(value))
                throw ToolError("page must be own, shared or a group name, not '" + value + "'");
            // A group of one is named after the sprite with a mark no group name can hold.
            d.pageGroup = value == "own" ? "=" + d.name : value == "shared" ? "" : value;
        } else if (key == "load") {
            if (value != "first") throw ToolError("load must be first, not '" + value + "'");
            d.loadFirst = true;
        } else {
            throw ToolError("unknown setting '" + key + "'");
        }
    }
    if (!haveSize) throw ToolError("size=WxH is missing");
    // Worked out after the loop because center needs the size, which may stand later on the line.
    // A 25x10 sprite gets 12.5,5.
    if (haveOrigin) {
        if (origin == "center") {
            d.originX = d.width / 2.0;
            d.originY = d.height / 2.0;
        } else {
            auto o = parseNumberList(origin, ',', "origin");
            if (o.size() != 2) throw ToolError("origin must be X,Y or center");
            d.originX = o[0];
            d.originY = o[1];
        }
    }
    // Full is also the default, so a line without a mask setting gets its rectangle here: 64x32
    // gives 0,0,64,32.
    if (d.maskMode == MaskMode::Full) {
        d.mask[0] = 0;
        d.mask[1] = 0;
        d.mask[2] = d.width;
        d.mask[3] = d.height;
    }
    return d;
}

} // namespace

std::vector<SpriteDef> parseSpriteList(const std::string& file) {
    std::vector<SpriteDef> out;
    std::set<std::string> seen;
    for (const auto& line : readWordLines(file)) {
        std::string at = where(file, line.number);
        SpriteDef d;
        // Only parseLine is inside the try: errors from readWordLines already carry their position
        // and must not get it twice.
        try {
            d = parseLine(line.words);
        } catch (const ToolError& e) {
            throw ToolError(at + e.what());
        }
        // insert reports false for a name already held, so the message points at the later line.
        // This has to come before d is moved from.
        if (!seen.insert(d.name).second) throw ToolError(at + "sprite '" + d.name + "' is listed twice");
        d.source = file + ":" + std::to_string(line.number);
        out.push_back(std::move(d));
    }
    return out;
}

// Replaces the first %d only, without padding: hoop_%d.svg with frame 3 gives hoop_3.svg. A path
// without %d serves every frame.
std::string framePath(const SpriteDef& def, int frame) {
    auto pos = def.path.find("%d");
    if (pos == std::string::npos) return def.path;
    return def.path.substr(0, pos) + std::to_string(frame) + def.path.substr(pos + 2);
}

} // namespace tools::atlas
