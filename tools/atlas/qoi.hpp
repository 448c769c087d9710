#pragma once
// Atlas pages in the QOI format: lossless RGBA like PNG, but a few times faster to decode, which
// is what the game does with a page while the player waits. Pixels are stored with straight
// (not premultiplied) alpha, as in a PNG.
#include <cstdint>
#include <vector>

#include "atlas/image.hpp"

namespace tools::atlas {

// Encodes a page held in cairo's premultiplied ARGB32 (colours are un-premultiplied as cairo
// does for a PNG, so both files hold the same pixels).
std::vector<std::uint8_t> encodeQoi(const Image& page);

// Decodes a QOI file back into premultiplied ARGB32. Throws ToolError for a damaged file.
Image decodeQoi(const std::vector<std::uint8_t>& bytes);

} // namespace tools::atlas
