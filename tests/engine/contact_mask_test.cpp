// Contact masks: a bit per room pixel of a frame, read back one pixel or 64 at a time, and read
// from the atlas index's base64 text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/contact_mask.hpp"

using engine::ContactMask;

namespace {

// A 70 × 3 mask at (5, 10): row 0 every third pixel, row 1 solid, row 2 only its last pixel.
bool pattern(int x, int y) {
    const int cx = x - 5, cy = y - 10;
    return cy == 0 ? cx % 3 == 0 : cy == 1 ? true : cx == 69;
}

TEST(ContactMask, ReadsPixelsAndRunsOfPixelsWhereverTheyStart) {
    const ContactMask m = ContactMask::drawn(5, 10, 70, 3, pattern);
    for (int y = 8; y < 15; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(m.solid(x, y), y >= 10 && y < 13 && x >= 5 && x < 75 && pattern(x, y)) << x << "," << y;
    // Runs that start before the mask, across the 64-pixel word boundary, past its end.
    for (int y = 9; y < 14; ++y)
        for (int x = -70; x < 80; x += 7)
            for (int n : {1, 13, 64}) {
                std::uint64_t want = 0;
                for (int i = 0; i < n; ++i)
                    if (m.solid(x + i, y)) want |= std::uint64_t{1} << i;
                ASSERT_EQ(m.bits(x, y, n), want) << x << "," << y << " n " << n;
            }
    EXPECT_EQ(m.bounds().left, 5);
    EXPECT_EQ(m.bounds().bottom, 13);
}

TEST(ContactMask, ComesFromTheIndexsBase64AndRefusesWhatDoesNotFit) {
    // 10 × 2: row 0 = pixels 0 and 9, row 1 = pixels 1..8; bytes 01 02 | FE 01.
    ContactMask m;
    ASSERT_TRUE(m.assignBase64(0, 0, 10, 2, "AQL+AQ=="));
    const std::string rows[] = {"#........#", ".########."};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(m.solid(x, y), rows[y][static_cast<std::size_t>(x)] == '#') << x << "," << y;
    // The bits past a row's last pixel are not the frame's, nor the next row's.
    ASSERT_TRUE(m.assignBase64(0, 0, 10, 2, "//8AAA==")); // FF FF | 00 00
    EXPECT_EQ(m.bits(0, 0, 64), 0x3ffu);
    EXPECT_EQ(m.bits(8, 0, 64), 0x3u);
    EXPECT_FALSE(m.solid(10, 0));
    ASSERT_TRUE(m.assignBase64(0, 0, 10, 2, "AAD//w==")); // 00 00 | FF FF
    EXPECT_EQ(m.bits(0, 0, 64), 0u);
    EXPECT_EQ(m.bits(3, 0, 64), 0u);
    EXPECT_FALSE(m.assignBase64(0, 0, 10, 2, "AQL+")) << "a row short";
    EXPECT_TRUE(m.empty());
    EXPECT_FALSE(m.assignBase64(0, 0, 10, 2, "AQ*+AQ==")) << "not base64";
    EXPECT_TRUE(m.assignBase64(0, 0, 0, 0, "")) << "a frame with nothing solid";
    EXPECT_TRUE(m.empty());
}

} // namespace
