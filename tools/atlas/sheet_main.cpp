// ovra-atlas-sheet: a contact sheet of built sprites, for looking at the art as the game will get it.
//   ovra-atlas-sheet DATA_DIR OUT.png [--only PREFIX[,PREFIX...]] [--zoom Z] [--bg #rrggbb] [--text
//   STRING:FONT]
// Each sprite gets a row: its name, then its frames side by side (origin marked by a small cross,
// mask as a thin outline). --text sets a line of text with a sprite font, spaced as the game does.
#include <cairo.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "atlas/colour.hpp"
#include "atlas/font_list.hpp"
#include "atlas/qoi.hpp"
#include "common/line_words.hpp"
#include "common/tool_error.hpp"

namespace {

// Zoom counts sheet pixels per logical pixel, so 1 shows sprites at their logical size whatever
// the atlas scale.
struct Options {
    std::string dataDir, out;
    std::vector<std::string> only;
    double zoom = 1;
    tools::atlas::Colour bg{0.55, 0.62, 0.7, 1};
    std::vector<std::pair<std::string, std::string>> texts; // text, font
    std::string fontList;                                   // tells which characters a strip holds
};

// Tells whether a sprite's name starts with one of the --only prefixes; without the option all
// sprites pass. An empty prefix matches every name.
bool wanted(const Options& o, const std::string& name) {
    if (o.only.empty()) return true;
    for (const auto& p : o.only)
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

} // namespace

// Reads the options and the atlas index, loads the pages, then goes over the sprites and texts
// twice: once to work out the sheet's size, once to draw. The surface is created between the two
// passes and cannot grow, so a change to the spacing in one pass must be made in the other too.
// Exceptions end in a message and exit code 1.
int main(int argc, char** argv) {
    try {
        Options o;
        std::vector<std::string> pos;
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw tools::ToolError(a + " needs a value");
                return argv[++i];
            };
            if (a == "--only") {
                std::string v = value();
                // Splits at the commas: "a,b" gives "a" and "b". The last piece sets e to the
                // string's size, which puts s past the end and stops the loop.
                for (std::size_t s = 0, e; s <= v.size(); s = e + 1) {
                    e = v.find(',', s);
                    if (e == std::string::npos) e = v.size();
                    o.only.push_back(v.substr(s, e - s));
                }
            } else if (a == "--zoom") {
                o.zoom = tools::parseNumber(value(), "--zoom");
            } else if (a == "--bg") {
                o.bg = tools::atlas::parseColour(value());
            } else if (a == "--fonts") {
                o.fontList = value();
            } else if (a == "--text") {
                std::string v = value();
                // The last colon separates the font, so the text may hold colons itself:
                // "12:30:score" is the text "12:30" in the font "score".
                auto c = v.rfind(':');
                if (c == std::string::npos) throw tools::ToolError("--text wants STRING:FONT");
                o.texts.push_back({v.substr(0, c), v.substr(c + 1)});
            } else {
                pos.push_back(a);
            }
        }
        // Arguments that match no option were collected as positional ones, so a misspelt option
        // usually shows up here as a wrong count.
        if (pos.size() != 2)
            throw tools::ToolError("usage: ovra-atlas-sheet DATA_DIR OUT.png [--only P] [--zoom Z]");
        o.dataDir = pos[0];
        o.out = pos[1];
        std::vector<tools::atlas::FontDef> fontDefs;
        if (!o.texts.empty()) {
            if (o.fontList.empty()) throw tools::ToolError("--text needs --fonts assets/fonts/fonts.txt");
            fontDefs = tools::atlas::parseFontList(o.fontList);
        }
        std::ifstream in(o.dataDir + "/atlas.json");
        if (!in) throw tools::ToolError("no atlas.json in " + o.dataDir);
        auto doc = nlohmann::json::parse(in);
        const double scale = doc["scale"].get<double>();
        std::vector<cairo_surface_t*> pages;
        std::vector<tools::atlas::Image> qoiPages; // the pixels of the QOI pages' surfaces
        // There is at most one entry per page, so the vector does not grow while surfaces point at
        // its pixels.
        qoiPages.reserve(doc["pages"].size());
        for (const auto& p : doc["pages"]) {
            // Surfaces are added in the index's order for both formats, because a frame names its
            // page by its position in this list.
            const std::string file = o.dataDir + "/" + p.get<std::string>();
            if (!file.ends_with(".qoi")) {
                pages.push_back(cairo_image_surface_create_from_png(file.c_str()));
                continue;
            }
            std::ifstream page(file, std::ios::binary);
            if (!page) throw tools::ToolError("cannot open " + file);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(page)), {});
            auto& img = qoiPages.emplace_back(tools::atlas::decodeQoi(bytes));
            // The surface borrows these pixels and does not copy them. Rows are packed without
            // gaps, hence the stride of four bytes per pixel.
            pages.push_back(
                cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.px.data()),
                                                    CAIRO_FORMAT_ARGB32, img.w, img.h, img.w * 4));
        }

        // The pointer leads into `doc`, which must outlive the rows.
        struct Row {
            std::string name;
            const nlohmann::json* s;
        };
        std::vector<Row> rows;
        // The starting height of 10 matches the top margin that the drawing pass starts from.
        double width = 200, height = 10;
        const double gap = 6, label = 14;
        for (const auto& [name, s] : doc["sprites"].items()) {
            if (!wanted(o, name)) continue;
            rows.push_back({name, &s});
        }
        // Lay rows out, wrapping long strips.
        const double maxW = 1800;
        for (const auto& r : rows) {
            double w = (*r.s)["w"].get<double>() * o.zoom, h = (*r.s)["h"].get<double>() * o.zoom;
            auto n = static_cast<double>((*r.s)["frames"].size());
            // A frame 50 wide takes 56 with its gap, so floor(1794 / 56) = 32 fit in a row and 40
            // frames need two lines. The minimum of 1 keeps the next line from dividing by zero.
            double perRow = std::max(1.0, std::floor((maxW - gap) / (w + gap)));
            double lines = std::ceil(n / perRow);
            width = std::max(width, gap + std::min(n, perRow) * (w + gap));
            height += label + lines * (h + gap) + gap;
        }
        for (const auto& t : o.texts) {
            const auto& s = doc["sprites"][t.second];
            height += s["h"].get<double>() * o.zoom + label + gap;
            // Counts a full frame width per character, which leaves room to spare, as drawing
            // moves on by the inked columns alone.
            width =
                std::max(width, gap + static_cast<double>(t.first.size()) * s["w"].get<double>() * o.zoom);
        }
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                            static_cast<int>(height));
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, o.bg.r, o.bg.g, o.bg.b);
        cairo_paint(cr);
        // A frame's page holds only its inked part, which sits at (ox, oy) in the frame.
        auto drawFrame = [&](const nlohmann::json& f, double x, double y) {
            // Saving and restoring keeps this frame's shift, scale and clip from affecting what is
            // drawn next.
            cairo_save(cr);
            cairo_translate(cr, x + f.value("ox", 0.0) * o.zoom, y + f.value("oy", 0.0) * o.zoom);
            // From here on units are atlas pixels, while ox and oy above are logical. At scale 4
            // and zoom 2 the factor is 0.5, so 40 atlas pixels cover 20 on the sheet.
            cairo_scale(cr, o.zoom / scale, o.zoom / scale);
            // The clip keeps out the neighbouring frames, since the whole page is used as the
            // source, shifted so that this frame's corner falls on the origin.
            cairo_rectangle(cr, 0, 0, f["w"].get<double>(), f["h"].get<double>());
            cairo_clip(cr);
            cairo_set_source_surface(cr, pages[f["page"].get<std::size_t>()], -f["x"].get<double>(),
                                     -f["y"].get<double>());
            cairo_paint(cr);
            cairo_restore(cr);
        };
        double y = 10;
        for (const auto& r : rows) {
            const auto& s = *r.s;
            double w = s["w"].get<double>() * o.zoom, h = s["h"].get<double>() * o.zoom;
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 11);
            cairo_move_to(cr, gap, y + 11);
            std::string caption = r.name + "  " + std::to_string(s["frames"].size()) + " frames";
            cairo_show_text(cr, caption.c_str());
            y += label;
            double x = gap;
            for (const auto& f : s["frames"]) {
                // Wraps after as many frames as perRow allowed in the sizing pass.
                if (x + w + gap > maxW) {
                    x = gap;
                    y += h + gap;
                }
                // A faint panel shows the full logical frame, including the clear margin that its
                // page does not hold.
                cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
                cairo_rectangle(cr, x, y, w, h);
                cairo_fill(cr);
                drawFrame(f, x, y);
                const auto& m = s["mask"];
                cairo_set_source_rgba(cr, 1, 0, 0.4, 0.5);
                cairo_set_line_width(cr, 1);
                // The half-pixel inset centres the line on pixels and keeps it within the mask: at
                // zoom 1 a mask from 2 to 10 is stroked from 2.5 to 9.5, covering exactly 2 to 10.
                cairo_rectangle(cr, x + m[0].get<double>() * o.zoom + 0.5,
                                y + m[1].get<double>() * o.zoom + 0.5,
                                (m[2].get<double>() - m[0].get<double>()) * o.zoom - 1,
                                (m[3].get<double>() - m[1].get<double>()) * o.zoom - 1);
                cairo_stroke(cr);
                double ox = x + s["origin"][0].get<double>() * o.zoom,
                       oy = y + s["origin"][1].get<double>() * o.zoom;
                cairo_set_source_rgba(cr, 0, 0.3, 1, 0.8);
                cairo_move_to(cr, ox - 3, oy);
                cairo_line_to(cr, ox + 3, oy);
                cairo_move_to(cr, ox, oy - 3);
                cairo_line_to(cr, ox, oy + 3);
                cairo_stroke(cr);
                x += w + gap;
            }
            // One gap closes the last line of frames and the other separates the sprites, as
            // counted in the sizing pass.
            y += h + gap + gap;
        }
        for (const auto& [text, font] : o.texts) {
            const auto& s = doc["sprites"][font];
            // A character's position in this string is also the number of its frame, so the font
            // list must agree with the one the atlas was built from.
            std::string chars;
            for (const auto& fd : fontDefs)
                if (fd.name == font) chars = fd.chars;
            if (chars.empty()) throw tools::ToolError("--text: " + font + " is not in the --fonts list");
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
            cairo_move_to(cr, gap, y + 11);
            cairo_show_text(cr, (font + ": " + text).c_str());
            y += label;
            double x = gap;
            for (char c : text) {
                auto at = chars.find(c);
                // A character the font lacks is skipped and takes up no space.
                if (at == std::string::npos) continue;
                const auto& f = s["frames"][at];
                double l = f["vis"][0].get<double>(), rgt = f["vis"][1].get<double>();
                // Shifts the frame left so that its ink, not its edge, starts at x. With vis [3,
                // 9], zoom 2 and x = 6 the frame goes to 0, its ink spans 6 to 18, and the next
                // character starts at 18.
                drawFrame(f, x - l * o.zoom, y);
                x += (rgt - l) * o.zoom;
            }
            y += s["h"].get<double>() * o.zoom + gap;
        }
        cairo_destroy(cr);
        cairo_surface_write_to_png(sheet, o.out.c_str());
        cairo_surface_destroy(sheet);
        // The page surfaces go before the end of the block frees qoiPages, whose pixels some of
        // them use.
        for (auto* p : pages)
            cairo_surface_destroy(p);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ovra-atlas-sheet: error: %s\n", e.what());
        return 1;
    }
}
