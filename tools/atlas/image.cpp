#include "atlas/image.hpp"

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

} // namespace tools::atlas
