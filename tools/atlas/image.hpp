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

// A frame's contact mask at room scale: one bit per logical pixel, set where the drawing reads as
// solid, that is where its atlas pixels cover at least half of the logical pixel (their mean alpha
// is at least kContactCover). Soft glows and the faint edge of anti-aliasing stay out of it.
constexpr double kContactCover = 0.5;
struct ContactBits {
    InkBox box; // logical: the smallest rectangle holding every set bit
    std::vector<std::uint8_t>
        rows; // per row of the box, ceil(width / 8) bytes; pixel i in bit i % 8 of byte i / 8
    bool empty() const { return box.empty(); }
};
// `within` (logical, may be empty for none) keeps only the pixels whose centre lies inside it.
struct LogicalRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};
ContactBits contactBits(const Image& img, int scale, const LogicalRect& within = {});

} // namespace tools::atlas
