/*
 * Draws SVG text into an Image through librsvg and cairo. The text is parsed, its proportions are
 * compared with the target, and the drawing goes to a cairo surface laid straight over the image's
 * pixels, so no copy follows. The deleters tie the C objects to unique_ptr, which releases them on
 * the throwing paths too.
 */
#include "atlas/svg_raster.hpp"

#include <cairo.h>
#include <cmath>
#include <librsvg/rsvg.h>
#include <memory>

#include "common/tool_error.hpp"

namespace tools::atlas {
namespace {

struct GObjectFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes over err: the text is copied before the error is freed, so the caller must not use err
// afterwards.
std::string takeMessage(GError* err) {
    std::string msg = err && err->message ? err->message : "unknown error";
    if (err) g_error_free(err);
    return msg;
}

} // namespace

Image rasteriseSvg(const std::string& svg, const std::string& label, int width, int height) {
    GError* err = nullptr;
    std::unique_ptr<RsvgHandle, GObjectFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err));
    if (!handle) throw ToolError(label + ": librsvg cannot read the SVG: " + takeMessage(err));
    rsvg_handle_set_dpi(handle.get(), 96);

    gdouble iw = 0, ih = 0;
    // Skipped when the SVG gives no usable pixel size. For a 2:1 sprite, 201x100 gives a ratio of
    // about 0.995 and passes; 210x100 gives 0.952 and throws.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &iw, &ih) && iw > 0 && ih > 0) {
        double want = static_cast<double>(width) / height, have = iw / ih;
        if (std::fabs(want / have - 1) > 0.01)
            throw ToolError(label + ": the SVG is " + std::to_string(iw) + "x" + std::to_string(ih) +
                            " px, which does not have the proportions of the sprite's size");
    }

    Image img(width, height);
    // The surface borrows img's memory, so img is declared first and outlives it.
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(img.px.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4));
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err))
        throw ToolError(label + ": librsvg cannot draw the SVG: " + takeMessage(err));
    // Finishes any pending drawing into img.px before the pixels are handed on.
    cairo_surface_flush(surface.get());
    return img;
}

} // namespace tools::atlas
