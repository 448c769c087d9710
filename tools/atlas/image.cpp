/*
 * Measures and crops rasterised frames. Images are in atlas pixels, while boxes and masks are in
 * logical pixels, with `scale` of the former to one of the latter. One scan for alpha above zero
 * feeds the ink columns and the kept box, whose result has the form that cutting takes. The
 * contact mask does its own scan, as it asks how well a logical pixel is covered and not whether
 * it holds any ink.
 */
#include "atlas/image.hpp"

#include <algorithm>
#include <cmath>

namespace tools::atlas {

std::pair<int, int> inkColumns(const Image& img, int scale) {
    InkBox b = inkBox(img, scale);
    if (b.empty()) return {0, 0};
    return {b.left, b.right};
}

// With scale 4, ink in atlas columns 5 to 8 gives left 5 / 4 = 1 and right (8 + 4) / 4 = 3, so
// logical columns 1 and 2.
InkBox inkBox(const Image& img, int scale) {
    int minX = img.w, minY = img.h, maxX = -1, maxY = -1;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            if (img.alpha(x, y) == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    if (maxX < 0) return {};
    // An atlas pixel covers logical [x / scale, (x + 1) / scale): widen outwards to whole columns.
    return {minX / scale, minY / scale, (maxX + scale) / scale, (maxY + scale) / scale};
}

InkBox keptBox(const Image& img, int scale) {
    InkBox b = inkBox(img, scale);
    // Without this return the widening below would turn an empty box into {0, 0, 1, 1} and keep a
    // blank pixel.
    if (b.empty()) return {};
    const int w = img.w / scale, h = img.h / scale;
    return {std::max(b.left - 1, 0), std::max(b.top - 1, 0), std::min(b.right + 1, w),
            std::min(b.bottom + 1, h)};
}

// The box must lie inside the image, since the rows are copied without a bounds check.
Image cut(const Image& img, const InkBox& box, int scale) {
    Image out((box.right - box.left) * scale, (box.bottom - box.top) * scale);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(img.px.begin() + static_cast<long>(img.index(box.left * scale, box.top * scale + y)),
                    out.w, out.px.begin() + static_cast<long>(out.index(0, y)));
    return out;
}

ContactBits contactBits(const Image& img, int scale, const LogicalRect& within) {
    const int w = img.w / scale, h = img.h / scale;
    // The alpha sum is compared, not the mean: at scale 2 a pixel needs 0.5 * 255 * 4 = 510.
    const int need = static_cast<int>(std::ceil(kContactCover * 255 * scale * scale));
    std::vector<std::uint8_t> solid(static_cast<std::size_t>(w) * h, 0);
    // Starts inside out, so the first solid pixel sets all four sides; right stays -1 if there is
    // none.
    InkBox box{w, h, -1, -1};
    for (int ly = 0; ly < h; ++ly)
        for (int lx = 0; lx < w; ++lx) {
            int sum = 0;
            for (int y = ly * scale; y < (ly + 1) * scale; ++y)
                for (int x = lx * scale; x < (lx + 1) * scale; ++x)
                    sum += img.alpha(x, y);
            if (sum < need) continue;
            const double cx = lx + 0.5, cy = ly + 0.5;
            if (!within.empty() &&
                (cx < within.left || cx >= within.right || cy < within.top || cy >= within.bottom))
                continue;
            solid[static_cast<std::size_t>(ly) * w + lx] = 1;
            box = {std::min(box.left, lx), std::min(box.top, ly), std::max(box.right, lx + 1),
                   std::max(box.bottom, ly + 1)};
        }
    ContactBits out;
    if (box.right < 0) return out;
    out.box = box;
    // Rows start on a whole byte: a box 10 wide takes 2 bytes a row, and its column 9 is bit 1 of
    // byte 1.
    const int bw = box.right - box.left, stride = (bw + 7) / 8;
    out.rows.assign(static_cast<std::size_t>(stride) * (box.bottom - box.top), 0);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (solid[static_cast<std::size_t>(y) * w + x]) {
                const int i = x - box.left;
                out.rows[static_cast<std::size_t>(y - box.top) * stride + i / 8] |=
                    static_cast<std::uint8_t>(1u << (i % 8));
            }
    return out;
}

} // namespace tools::atlas
