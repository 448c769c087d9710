#include "atlas/image.hpp"

#include <algorithm>

namespace tools::atlas {

std::pair<int, int> inkColumns(const Image& img, int scale) {
    InkBox b = inkBox(img, scale);
    if (b.empty()) return {0, 0};
    return {b.left, b.right};
}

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
    if (b.empty()) return {};
    const int w = img.w / scale, h = img.h / scale;
    return {std::max(b.left - 1, 0), std::max(b.top - 1, 0), std::min(b.right + 1, w),
            std::min(b.bottom + 1, h)};
}

Image cut(const Image& img, const InkBox& box, int scale) {
    Image out((box.right - box.left) * scale, (box.bottom - box.top) * scale);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(img.px.begin() + static_cast<long>(img.index(box.left * scale, box.top * scale + y)),
                    out.w, out.px.begin() + static_cast<long>(out.index(0, y)));
    return out;
}

} // namespace tools::atlas
