#pragma once
// Small value types shared by the whole engine: colours and rectangles in room pixels.
#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color&) const = default;
};

namespace colors {
constexpr Color white{255, 255, 255};
constexpr Color black{0, 0, 0};
constexpr Color yellow{255, 255, 0};
constexpr Color red{255, 0, 0};
constexpr Color grey{128, 128, 128};
constexpr Color silver{192, 192, 192};
constexpr Color darkGrey{64, 64, 64};
constexpr Color orange{255, 160, 64};
} // namespace colors

// Axis-aligned rectangle; right and bottom are exclusive edges.
struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool overlaps(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

} // namespace engine
