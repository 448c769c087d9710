/*
 * Packs solid pixels into 64-bit words, each row starting on a new word, and reads runs of them
 * back. Base64 text is decoded to bytes and handed to assign, which checks their number before
 * repacking them. A rejected input leaves the mask empty, since the old one is dropped first.
 */
#include "engine/contact_mask.hpp"

#include <algorithm>

namespace engine {

bool ContactMask::assign(int left, int top, int width, int height, const std::vector<std::uint8_t>& rows) {
    *this = ContactMask{};
    if (width <= 0 || height <= 0) return rows.empty();
    const std::size_t bytesPerRow = static_cast<std::size_t>(width + 7) / 8;
    if (rows.size() != bytesPerRow * static_cast<std::size_t>(height)) return false;
    left_ = left, top_ = top, width_ = width, height_ = height;
    stride_ = static_cast<std::size_t>(width + 63) / 64;
    words_.assign(stride_ * static_cast<std::size_t>(height), 0);
    // Bytes fill each word from its low end, so pixel order is kept: at width 70 a row has 9
    // bytes, and byte 8 opens the second word.
    for (int y = 0; y < height; ++y)
        for (std::size_t b = 0; b < bytesPerRow; ++b)
            words_[static_cast<std::size_t>(y) * stride_ + b / 8] |=
                static_cast<std::uint64_t>(rows[static_cast<std::size_t>(y) * bytesPerRow + b])
                << (8 * (b % 8));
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
        // Bits already used stay in acc and drop off its top later; the cast keeps just the newest
        // whole byte.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    return assign(left, top, width, height, bytes);
}

std::uint64_t ContactMask::bits(int x, int y, int n) const {
    const int cy = y - top_;
    if (cy < 0 || cy >= height_ || n <= 0) return 0;
    int cx = x - left_, skip = 0;
    if (cx < 0) { // the part before the mask's left edge is clear
        skip = -cx;
        if (skip >= n) return 0;
        n -= skip;
        cx = 0;
    }
    if (cx >= width_) return 0;
    n = std::min(n, width_ - cx);
    const std::uint64_t* row = &words_[static_cast<std::size_t>(cy) * stride_];
    const std::size_t w = static_cast<std::size_t>(cx) >> 6;
    const int b = cx & 63;
    std::uint64_t v = row[w] >> b;
    // A run may cross into the next word. With b at 0 the shift would be by 64, which is
    // undefined.
    if (b != 0 && w + 1 < stride_) v |= row[w + 1] << (64 - b);
    if (n < 64) v &= (std::uint64_t{1} << n) - 1;
    // Puts the clear part back: with left_ 5, x 3 and n 4, two pixels are read and land in bits 2
    // and 3.
    return v << skip;
}

} // namespace engine
