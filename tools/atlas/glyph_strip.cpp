/*
 * Finds a font file and draws each character of a font definition into its own frame. Rendering
 * takes two passes over the characters: the first measures them at a reference size to derive one
 * font size, frame width and baseline for the strip, and the second draws with those values.
 * Layout is in logical pixels, and Cairo's scale turns it into atlas pixels. The columns holding
 * ink are recorded beside each frame.
 */
#include "atlas/glyph_strip.hpp"

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <memory>

#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

std::string lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Draws straight into the image's own pixels, so the image must outlive this object, and its
// pixels should be read only after the destructor has flushed the surface. The stride assumes four
// bytes per pixel and no gap between rows.
struct Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Cairo(Image& img) {
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.px.data()),
                                                      CAIRO_FORMAT_ARGB32, img.w, img.h, img.w * 4);
        cr = cairo_create(surface);
    }
    ~Cairo() {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    // A copy would destroy the same surface and context twice.
    Cairo(const Cairo&) = delete;
    Cairo& operator=(const Cairo&) = delete;
};

// Unhinted outlines so that measured extents scale exactly with the size.
void setFont(cairo_t* cr, cairo_font_face_t* face, double px) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, px);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
}

} // namespace

// Fontconfig answers with its nearest font when the wanted one is absent, so a match alone proves
// nothing. The family found is compared with the family asked for, ignoring case, and a substitute
// is refused.
std::string findFontFile(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw ToolError("fontconfig cannot load its configuration");
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) {
        FcConfigDestroy(config);
        throw ToolError("'" + pattern + "' is not a fontconfig pattern");
    }
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string wanted, family, file;
    FcChar8* s = nullptr;
    // The strings returned belong to the patterns, so they are copied before the patterns are
    // destroyed below.
    if (FcPatternGetString(pat, FC_FAMILY, 0, &s) == FcResultMatch) wanted = reinterpret_cast<char*>(s);
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &s) == FcResultMatch)
        family = reinterpret_cast<char*>(s);
    if (match && FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch)
        file = reinterpret_cast<char*>(s);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    if (file.empty() || lower(family) != lower(wanted))
        throw ToolError("no font '" + pattern + "' is installed" +
                        (family.empty() ? std::string() : " (fontconfig offers '" + family + "' instead)") +
                        "; install fonts-dejavu-core");
    return file;
}

GlyphStrip renderGlyphStrip(const FontDef& def, int scale) {
    std::string file = def.file.empty() ? findFontFile(def.face) : def.file;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
    FcPatternAddInteger(pat, FC_INDEX, 0);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pat);
    FcPatternDestroy(pat);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        throw ToolError(def.source + ": cannot load the font file " + file);
    }
    // From here on the face is released on every exit, including the throws below.
    std::unique_ptr<cairo_font_face_t, void (*)(cairo_font_face_t*)> faceOwner(face, cairo_font_face_destroy);

    // Measure every inked character at a reference size to find the size that makes the tallest
    // ascent plus the deepest descent fill the frame inside the outline and padding.
    constexpr double kRef = 100;
    // Only metrics are taken from this surface, so its size does not matter.
    Image probe(4, 4);
    double top = 0, bottom = 0, widest = 0;
    {
        Cairo c(probe);
        setFont(c.cr, face, kRef);
        for (char ch : def.chars) {
            if (ch == ' ') continue;
            char text[2] = {ch, 0};
            cairo_text_extents_t e;
            cairo_text_extents(c.cr, text, &e);
            if (e.width <= 0) continue;
            // Cairo's y axis points down, so y_bearing is negative for ink above the baseline.
            // With a bearing of -70 and a height of 90, the ink rises 70 and falls 20.
            top = std::max(top, -e.y_bearing);
            bottom = std::max(bottom, e.y_bearing + e.height);
            widest = std::max(widest, e.width);
        }
    }
    if (top + bottom <= 0) throw ToolError(def.source + ": the font draws none of the characters");
    const double border = def.outline + def.pad;
    // For a height of 32, a border of 3, top 75 and bottom 25, this gives 26 * 100 / 100 = 26.
    // Then k is 0.26 and the baseline lies at 3 + 19.5 = 22.5.
    const double px = (def.height - 2 * border) * kRef / (top + bottom); // logical font size
    const double k = px / kRef;

    GlyphStrip strip;
    strip.height = def.height;
    // Rounded up so that the widest glyph keeps its full border: with widest 80 in the same
    // example, 20.8 + 6 = 26.8 becomes 27.
    strip.width = static_cast<int>(std::ceil(widest * k + 2 * border));
    strip.baseline = border + top * k;

    const int fw = strip.width * scale, fh = strip.height * scale;
    for (char ch : def.chars) {
        Image img(fw, fh);
        {
            Cairo c(img);
            // Set before any drawing, so font size, positions and line width below can all stay in
            // logical pixels.
            cairo_scale(c.cr, scale, scale);
            setFont(c.cr, face, px);
            char text[2] = {ch, 0};
            cairo_text_extents_t e;
            cairo_text_extents(c.cr, text, &e);
            if (ch != ' ' && e.width > 0) {
                // Centre the ink in the frame; the game spaces glyphs by their inked columns.
                double x = (strip.width - e.width) / 2 - e.x_bearing;
                cairo_move_to(c.cr, x, strip.baseline);
                cairo_text_path(c.cr, text);
                cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_width(c.cr, 2 * def.outline); // half of the stroke lies outside the glyph
                cairo_set_source_rgba(c.cr, def.stroke.r, def.stroke.g, def.stroke.b, def.stroke.a);
                // The path is kept for the fill, which then covers the inner half of the stroke.
                cairo_stroke_preserve(c.cr);
                // The gradient spans the frame's glyph area, not the single glyph, so the colours
                // of a short letter line up with those of a tall one.
                cairo_pattern_t* grad = cairo_pattern_create_linear(0, border, 0, strip.height - border);
                cairo_pattern_add_color_stop_rgba(grad, 0, def.fillTop.r, def.fillTop.g, def.fillTop.b,
                                                  def.fillTop.a);
                cairo_pattern_add_color_stop_rgba(grad, 1, def.fillBottom.r, def.fillBottom.g,
                                                  def.fillBottom.b, def.fillBottom.a);
                cairo_set_source(c.cr, grad);
                cairo_fill(c.cr);
                cairo_pattern_destroy(grad);
            }
        }
        // The drawing context went out of scope just above, so the pixels are complete when they
        // are scanned.
        auto vis = inkColumns(img, scale);
        // A character without ink gets a range as wide as its advance, so a space of 10.67 becomes
        // 0 to 11. Its blank frame is still stored, which keeps frames in step with the
        // characters.
        if (vis.second <= vis.first) vis = {0, static_cast<int>(std::lround(def.space))};
        strip.vis.push_back(vis);
        strip.frames.push_back(std::move(img));
    }
    return strip;
}

} // namespace tools::atlas
