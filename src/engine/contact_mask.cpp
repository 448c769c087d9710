/*
 * Stores a mask as packed rows, lowest bit leftmost, and reads back up to 64 pixels at once for
 * the row tests in ContactShape::touches. Base64 text is decoded and handed to assign(), which
 * checks the byte count against the rectangle; bits() relies on that check when it indexes rows_.
 */
#include "engine/contact_mask.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace engine {

bool ContactMask::assign(int left, int top, int width, int height, std::vector<std::uint8_t> rows) {
    *this = ContactMask{};
    // The mask was cleared above, so each false return leaves it empty; a rectangle without area
    // accepts only zero bytes.
    if (width <= 0 || height <= 0) return rows.empty();
    const std::size_t bytesPerRow = static_cast<std::size_t>(width + 7) / 8;
    if (rows.size() != bytesPerRow * static_cast<std::size_t>(height)) return false;
    left_ = left, top_ = top, width_ = width, height_ = height;
    stride_ = bytesPerRow;
    rows_ = std::move(rows);
    rows_.shrink_to_fit();
    return true;
}

bool ContactMask::assignBase64(int left, int top, int width, int height, std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const int d = digit(c);
        if (d < 0) {
            *this = ContactMask{};
            return false;
        }
        acc = acc << 6 | static_cast<std::uint32_t>(d);
        bits += 6;
        // Each digit adds 6 bits and a byte leaves once 8 are waiting: "gA==" gives 32 then 0, 12
        // bits, so 2048 >> 4 = 128, and the 4 left over are dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    return assign(left, top, width, height, std::move(bytes));
}

std::uint64_t ContactMask::bits(int x, int y, int n) const {
    const int cy = y - top_;
    if (cy < 0 || cy >= height_ || n <= 0) return 0;
    int cx = x - left_, skip = 0;
    if (cx < 0) { // the part before the mask's left edge is clear
        // With left_ 10, x 7 and n 8, skip is 3: five pixels are read from column 0 and shifted up
        // by 3 at the end.
        skip = -cx;
        if (skip >= n) return 0;
        n -= skip;
        cx = 0;
    }
    if (cx >= width_) return 0;
    n = std::min(n, width_ - cx);
    // The eight bytes from the one holding pixel cx (fewer at the row's end), then the ninth for
    // the bits shifted out of the first.
    const std::uint8_t* row = &rows_[static_cast<std::size_t>(cy) * stride_];
    const std::size_t at = static_cast<std::size_t>(cx) >> 3;
    const int b = cx & 7;
    std::uint64_t v = 0;
    // Keeps the copy inside this row, and so inside the buffer on the last one.
    const std::size_t have = std::min<std::size_t>(8, stride_ - at);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, row + at, have);
    } else {
        for (std::size_t k = 0; k < have; ++k)
            v |= std::uint64_t{row[at + k]} << (8 * k);
    }
    v >>= b;
    // For cx 13, at is 1 and b is 5: the shift leaves 59 bits, and byte 9 fills in from bit 59.
    // With b at 0 the shift would be by 64, which is undefined.
    if (b != 0 && at + 8 < stride_) v |= std::uint64_t{row[at + 8]} << (64 - b);
    if (n < 64) v &= (std::uint64_t{1} << n) - 1;
    return v << skip;
}

} // namespace engine
