#pragma once
// A rasterised frame: cairo's ARGB32 layout (premultiplied, one 32-bit word per pixel, alpha in
// the top byte), rows packed without gaps.
#include <cstdint>
#include <utility>
#include <vector>

namespace tools::atlas {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;

    Image() = default;
    Image(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height, 0) {}
    std::uint8_t alpha(int x, int y) const { return static_cast<std::uint8_t>(px[index(x, y)] >> 24); }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * w + x; }
};

// The inked logical columns of a frame drawn at `scale`: [leftmost, one past the rightmost] column
// holding any alpha > 0. An empty frame gives {0, 0}.
std::pair<int, int> inkColumns(const Image& img, int scale);

// The inked logical rectangle {left, top, right, bottom} (right/bottom exclusive) of a frame drawn
// at `scale`; all zero for an empty frame.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};
InkBox inkBox(const Image& img, int scale);

// The logical rectangle of a frame that is kept on an atlas page: its ink and one clear logical
// pixel around it where the frame has room, since linear filtering reads up to one texel past the
// last inked one. Whole logical pixels, so the cut edges fall where the frame's own would at any
// whole-pixel position. All zero for an empty frame, which keeps nothing.
InkBox keptBox(const Image& img, int scale);

// The part of `img` inside the logical rectangle `box` (at `scale` atlas pixels per logical one).
Image cut(const Image& img, const InkBox& box, int scale);

} // namespace tools::atlas
