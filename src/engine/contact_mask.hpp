#pragma once
// A sprite frame's contact mask: one bit per room pixel of the frame, set where the drawing reads
// as solid (the atlas tool sets it where the ink covers at least half of the pixel). Contact is
// where two sprites' masks meet, so what can be hit is what is drawn.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

class ContactMask {
public:
    ContactMask() = default;
    // The mask of the rectangle (left, top, width, height) of the frame, in logical pixels from the
    // frame's top-left; `rows` holds ceil(width / 8) bytes a row, pixel i of a row in bit i % 8 of
    // byte i / 8. False (and an empty mask) when the bytes do not fit the rectangle.
    bool assign(int left, int top, int width, int height, std::vector<std::uint8_t> rows);
    // The same from the atlas index, where the rows are written in base64.
    bool assignBase64(int left, int top, int width, int height, std::string_view rows);
    // For tests and tools: a mask set wherever `solid(x, y)` holds inside the rectangle.
    template <class F> static ContactMask drawn(int left, int top, int width, int height, F&& solid) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>((width + 7) / 8) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (solid(left + x, top + y))
                    rows[static_cast<std::size_t>(y) * ((width + 7) / 8) + x / 8] |=
                        static_cast<std::uint8_t>(1u << (x % 8));
        ContactMask m;
        m.assign(left, top, width, height, rows);
        return m;
    }

    // Whether the frame's pixel (x, y) is solid; false outside the rectangle.
    bool solid(int x, int y) const {
        const int cx = x - left_, cy = y - top_;
        if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) return false;
        return (rows_[static_cast<std::size_t>(cy) * stride_ + static_cast<std::size_t>(cx >> 3)] >>
                (cx & 7)) &
               1u;
    }
    // Pixels x .. x + n - 1 of row y (n at most 64), pixel x + i in bit i; clear outside the mask.
    std::uint64_t bits(int x, int y, int n) const;
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Logical, relative to the frame's top-left: the smallest rectangle holding every solid pixel.
    Rect bounds() const {
        return {static_cast<double>(left_), static_cast<double>(top_), static_cast<double>(left_ + width_),
                static_cast<double>(top_ + height_)};
    }

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    // The rows as the index gives them, a byte for eight pixels: the run's few thousand masks held
    // in 64-bit words took half as much again.
    std::size_t stride_ = 0; // bytes a row
    std::vector<std::uint8_t> rows_;
};

} // namespace engine
