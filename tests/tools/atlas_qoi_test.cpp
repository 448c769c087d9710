// Atlas pages as QOI files: what the atlas tool writes, SDL_image and the game's own band decoder
// read alike, pixel for pixel what the PNG of the same page holds.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "atlas/atlas_build.hpp"
#include "atlas/qoi.hpp"
#include "common/tool_error.hpp"
#include "engine/sdl/page_decoder.hpp"
#include "tools/temp_dir.hpp"

using namespace tools::atlas;
using tools_test::TempDir;

namespace {

// A page that takes every kind of QOI step: clear rows, a long run of one colour, gentle
// gradients (small differences), noise in colour and alpha, and a few colours taking turns
// (seen before). 150 rows: more than two bands of the game's decoder; 450 columns: the file is
// larger than the pieces the game reads it in.
Image testPage() {
    Image img(450, 150);
    std::uint32_t seed = 12345;
    // The comma operator steps the seed first, then returns its top eight bits, since the low bits
    // of such a generator repeat soon. The fixed start repeats the same sequence of draws on each
    // run, though the compiler may choose which draw becomes which channel.
    auto noise = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 24; };
    // Stores a pixel as Image and cairo's ARGB32 hold it: alpha in the top byte and colours
    // multiplied by it, rounded down. The straight colour 10, 20, 30 at alpha 40 becomes 1, 3, 4.
    auto put = [&](int x, int y, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
        auto pre = [a](std::uint32_t c) { return c * a / 255; };
        img.px[img.index(x, y)] = a << 24 | pre(r) << 16 | pre(g) << 8 | pre(b);
    };
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (y < 10) continue; // clear
            if (y < 30)
                put(x, y, 200, 120, 40, 255);
            else if (y < 70)
                put(x, y, static_cast<std::uint32_t>(x * 2), static_cast<std::uint32_t>(y + x), 90, 255);
            else if (y < 110)
                put(x, y, noise(), noise(), noise(), noise());
            else {
                static const std::uint32_t turns[5][4] = {
                    {255, 0, 0, 255}, {0, 255, 0, 128}, {10, 20, 30, 40}, {255, 255, 255, 255}, {0, 0, 0, 0}};
                // One step in x moves the choice on by 7, which is 2 modulo 5: row 110 goes 0, 2,
                // 4, 1, 3 and round again. Neighbours thus never match, and each colour returns
                // after five pixels.
                const auto& c = turns[(x * 7 + y * 3) % 5];
                put(x, y, c[0], c[1], c[2], c[3]);
            }
        }
    return img;
}

std::vector<std::uint8_t> pixelsOf(SDL_Surface* s) {
    // RGBA32 means the bytes R, G, B, A in memory on any machine, so surfaces of different formats
    // compare byte for byte. The copy is freed here; the surface passed in stays the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows go by pitch, which may be larger than w * 4; copying them one by one keeps padding
        // out of the result.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

std::vector<std::uint8_t> pixelsOf(const engine::sdl::DecodedPage& page) {
    std::vector<std::uint8_t> out;
    for (const auto& [band, y] : page.bands) {
        // A band starting at row 10 of a 450-pixel page needs 10 × 450 × 4 = 18000 bytes before
        // it. This is EXPECT because ASSERT cannot return from a function that has a value to
        // give.
        EXPECT_EQ(static_cast<std::size_t>(y * page.w * 4), out.size()); // bands in order, none missing
        auto one = pixelsOf(band);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

void writeFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(QoiPages, TheGameAndSdlImageReadWhatTheToolWritesAsThePngOfThePageHolds) {
    TempDir dir;
    Image page = testPage();
    const auto qoi = dir.path() / "page.qoi", png = dir.path() / "page.png";
    writeFile(qoi, encodeQoi(page));
    // cairo works on page.px itself without copying, so the page must outlive the surface.
    cairo_surface_t* cs = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(page.px.data()), CAIRO_FORMAT_ARGB32, page.w, page.h, page.w * 4);
    ASSERT_EQ(cairo_surface_write_to_png(cs, png.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(cs);

    SDL_Surface* fromPng = IMG_Load(png.c_str());
    SDL_Surface* bySdlImage = IMG_Load(qoi.c_str());
    ASSERT_NE(fromPng, nullptr) << IMG_GetError();
    ASSERT_NE(bySdlImage, nullptr) << IMG_GetError();
    // PNG holds straight alpha, and so do these bytes. Equality therefore also asks encodeQoi to
    // undo the multiplication with the same rounding as cairo.
    const auto want = pixelsOf(fromPng);
    EXPECT_EQ(pixelsOf(bySdlImage), want);
    SDL_FreeSurface(fromPng);
    SDL_FreeSurface(bySdlImage);

    const engine::sdl::DecodedPage straight = engine::sdl::decodePage(qoi, false);
    ASSERT_TRUE(straight.ok()) << straight.error;
    EXPECT_EQ(straight.w, 450);
    EXPECT_EQ(straight.h, 150);
    EXPECT_EQ(straight.bands.size(), 3u);
    EXPECT_EQ(pixelsOf(straight), want);

    // Premultiplied as the window's renderer wants it: each colour times alpha, rounded.
    const engine::sdl::DecodedPage pre = engine::sdl::decodePage(qoi, true);
    const auto got = pixelsOf(pre);
    ASSERT_EQ(got.size(), want.size());
    // Adding 127 before dividing rounds to the nearest: 100 at alpha 130 gives 13127 / 255 = 51,
    // where plain division would give 50.
    for (std::size_t i = 0; i < want.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            ASSERT_EQ(got[i + c], (want[i + c] * want[i + 3] + 127) / 255) << "pixel " << i / 4;
}

TEST(QoiPages, TheToolReadsBackWhatItWrote) {
    const Image page = testPage();
    const Image back = decodeQoi(encodeQoi(page));
    // The sizes must agree before the loop, which indexes both pages by the length of one.
    ASSERT_EQ(back.w, page.w);
    ASSERT_EQ(back.h, page.h);
    // Premultiplied colours lose a little in the round trip through straight alpha; alpha never.
    for (std::size_t i = 0; i < page.px.size(); ++i) {
        EXPECT_EQ(back.px[i] >> 24, page.px[i] >> 24) << i;
        // Shifts 0, 8 and 16 take blue, green and red. A stored 1 at alpha 40 becomes 6 when
        // straight, and 6 × 40 / 255 is 0.94, so it returns as 0 or 1.
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(static_cast<int>((back.px[i] >> shift) & 0xff),
                        static_cast<int>((page.px[i] >> shift) & 0xff), 1)
                << i;
    }
}

TEST(QoiPages, ADamagedPageIsRefused) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = encodeQoi(testPage());
    // The header survives the cut, so the damage shows only when the pixel data runs out.
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(decodeQoi(bytes), tools::ToolError);
    writeFile(dir.path() / "cut.qoi", bytes);
    const engine::sdl::DecodedPage cut = engine::sdl::decodePage(dir.path() / "cut.qoi", true);
    EXPECT_FALSE(cut.ok());
    // Rows before the cut are intact, yet no band may be handed out. The game's decoder reports
    // failure in its result, where decodeQoi throws.
    EXPECT_TRUE(cut.bands.empty());
    EXPECT_NE(cut.error.find("cut.qoi"), std::string::npos) << cut.error;
    const engine::sdl::DecodedPage none = engine::sdl::decodePage(dir.path() / "none.qoi", true);
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.error.empty());
}

TEST(QoiPages, PagesOfTheOtherFormatAreClearedAway) {
    TempDir dir;
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\" viewBox=\"0 0 4 4\">"
        "<rect width=\"4\" height=\"4\"/></svg>";
    AtlasOptions opt;
    dir.write("src/dot.svg", svg);
    // The drawing is named relative to the list's own folder. page=own gives spr_bg a page to
    // itself, so each build makes two pages.
    opt.spriteList =
        dir.write("src/sprites.txt", "spr_dot dot.svg 1 size=4x4\nspr_bg dot.svg 1 size=4x4 page=own\n");
    opt.outDir = (dir.path() / "out").string();
    opt.jobs = 1;
    buildAtlas(opt);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "atlas1.qoi"));
    // The first build used the default format, QOI; this one goes into the same folder and must
    // remove both of its pages.
    opt.format = "png";
    buildAtlas(opt);
    for (const char* gone : {"atlas0.qoi", "atlas1.qoi"})
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / gone)) << gone;
    for (const char* kept : {"atlas0.png", "atlas1.png", "atlas.json"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / kept)) << kept;
    opt.format = "gif";
    EXPECT_THROW(buildAtlas(opt), tools::ToolError);
}

} // namespace
