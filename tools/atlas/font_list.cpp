/*
 * Parses the font list into definitions, one per line, in file order. Each line starts from the
 * defaults in FontDef, its settings overwrite them, and the finished whole is then checked. Errors
 * thrown while parsing a line carry no position; the outer loop catches them and adds the file and
 * line.
 */
#include "atlas/font_list.hpp"

#include <set>

#include "common/line_words.hpp"
#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

// The line must have at least one word, since the first is taken as the name unchecked. When a key
// is repeated, the last value wins.
FontDef parseLine(const std::vector<std::string>& w) {
    FontDef d;
    d.name = w[0];
    for (std::size_t i = 1; i < w.size(); ++i) {
        auto kv = splitKeyValue(w[i]);
        if (!kv) throw ToolError("'" + w[i] + "' is not key=value");
        const auto& [key, value] = *kv;
        if (key == "chars") {
            d.chars = value;
        } else if (key == "height") {
            d.height = parseInt(value, "height");
        } else if (key == "face") {
            d.face = value;
        } else if (key == "file") {
            d.file = value;
        } else if (key == "outline") {
            d.outline = parseNumber(value, "outline");
        } else if (key == "pad") {
            d.pad = parseNumber(value, "pad");
        } else if (key == "space") {
            d.space = parseNumber(value, "space");
        } else if (key == "fill") {
            // Without a '>' the search gives npos, so the first substr takes the whole value and
            // both ends get the same colour.
            auto gt = value.find('>');
            d.fillTop = parseColour(value.substr(0, gt));
            d.fillBottom = gt == std::string::npos ? d.fillTop : parseColour(value.substr(gt + 1));
        } else if (key == "stroke") {
            d.stroke = parseColour(value);
        } else if (key == "page") {
            if (!isName(value)) throw ToolError("page must be shared or a group name, not '" + value + "'");
            d.pageGroup = value == "shared" ? "" : value;
        } else {
            throw ToolError("unknown setting '" + key + "'");
        }
    }
    if (d.chars.empty()) throw ToolError("chars=\"...\" is missing");
    if (d.height < 4 || d.height > 512) throw ToolError("height=H (4..512) is missing or out of range");
    // Both borders count twice, above and below: outline 2 and pad 1 take 6 pixels of the height.
    if (d.outline < 0 || d.pad < 0 || 2 * (d.outline + d.pad) >= d.height)
        throw ToolError("outline and pad leave no room for the glyphs");
    for (unsigned char c : d.chars)
        if (c < 32 || c > 126) throw ToolError("chars may hold printable ASCII only");
    // This has to follow the height check. A height of 30 gives a space of 10.
    if (d.space < 0) d.space = d.height / 3.0;
    return d;
}

} // namespace

std::vector<FontDef> parseFontList(const std::string& file) {
    std::vector<FontDef> out;
    std::set<std::string> seen;
    for (const auto& line : readWordLines(file)) {
        std::string at = where(file, line.number);
        FontDef d;
        try {
            d = parseLine(line.words);
        } catch (const ToolError& e) {
            throw ToolError(at + e.what());
        }
        if (!seen.insert(d.name).second) throw ToolError(at + "font '" + d.name + "' is listed twice");
        // Kept so that later errors about this font can point to its line.
        d.source = file + ":" + std::to_string(line.number);
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace tools::atlas
