// A page shrunk while it arrives in bands: flat areas keep their colour, an edge between two
// colours becomes their mix where an output pixel covers both, nothing is lost or added overall,
// and the bands' size does not change the result.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdint>
#include <vector>

#include "engine/sdl/band_shrinker.hpp"

using engine::sdl::BandShrinker;

namespace {

// A w × h page, red on its left `split` columns and a clear half-blue on the rest.
std::vector<std::uint8_t> page(int w, int h, int split) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            if (x < split)
                p[0] = 200, p[1] = 0, p[2] = 0, p[3] = 255;
            else
                p[0] = 0, p[1] = 0, p[2] = 60, p[3] = 120; // premultiplied
        }
    return px;
}

std::vector<std::uint8_t> shrink(std::vector<std::uint8_t> px, int w, int h, int outW, int outH,
                                 int bandRows) {
    BandShrinker s(w, h, outW, outH);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH * 4, 7);
    int handed = 0;
    auto rows = [&](const std::uint8_t* r, int pitch, int y, int count) {
        for (int k = 0; k < count; ++k)
            std::copy_n(r + k * pitch, outW * 4, &out[static_cast<std::size_t>(y + k) * outW * 4]);
        handed += count;
    };
    for (int y = 0; y < h; y += bandRows) {
        const int n = std::min(bandRows, h - y);
        SDL_Surface* band = SDL_CreateRGBSurfaceWithFormatFrom(&px[static_cast<std::size_t>(y) * w * 4], w, n,
                                                               32, w * 4, SDL_PIXELFORMAT_RGBA32);
        s.feed(band, rows);
        SDL_FreeSurface(band);
    }
    s.finish(rows);
    EXPECT_EQ(handed, outH) << "every output row once";
    return out;
}

TEST(BandShrinker, AveragesTheAreaEachPixelCoversWhateverTheBands) {
    const int w = 64, h = 40, outW = 40, outH = 25; // five eighths, as for a window at 1.25
    const std::vector<std::uint8_t> a = shrink(page(w, h, 32), w, h, outW, outH, 7);
    const std::vector<std::uint8_t> b = shrink(page(w, h, 32), w, h, outW, outH, 64);
    EXPECT_EQ(a, b);
    auto at = [&](int x, int y) { return &a[(static_cast<std::size_t>(y) * outW + x) * 4]; };
    EXPECT_EQ(at(3, 10)[0], 200);
    EXPECT_EQ(at(3, 10)[3], 255);
    EXPECT_EQ(at(35, 20)[2], 60);
    EXPECT_EQ(at(35, 20)[3], 120);
    // The split at page column 32 falls at output column 20 exactly: no mixing there.
    EXPECT_EQ(at(19, 5)[0], 200);
    EXPECT_EQ(at(20, 5)[0], 0);
    // A split inside an output pixel mixes the two by the share each covers.
    const std::vector<std::uint8_t> c = shrink(page(w, h, 33), w, h, outW, outH, 16);
    const std::uint8_t* mixed = &c[(5u * outW + 20) * 4];
    EXPECT_NEAR(mixed[0], 200 * 0.625, 1.5);
    EXPECT_NEAR(mixed[3], 255 * 0.625 + 120 * 0.375, 1.5);
    // Nothing lost or added: the alpha over the whole page, per area, is the same.
    double before = 0, after = 0;
    const std::vector<std::uint8_t> src = page(w, h, 33);
    for (std::size_t i = 3; i < src.size(); i += 4)
        before += src[i];
    for (std::size_t i = 3; i < c.size(); i += 4)
        after += c[i];
    EXPECT_NEAR(after / (outW * outH), before / (w * h), 0.5);
}

} // namespace
