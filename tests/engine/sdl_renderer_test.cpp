// The renderer, checked by its pixels: SDL's software renderer draws onto a plain surface, so
// no display is needed. A sprite whose halves differ in colour shows which way it was turned.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <memory>

#include "engine/draw.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/shape_mesh.hpp"
#include "engine/sdl/ttf_fonts.hpp"

using namespace engine;
using engine::sdl::Renderer;

namespace {

// One pixel as read back from the surface, without its alpha. The channels are ints so that the
// differences taken in near() can go below zero instead of wrapping.
struct Rgb {
    int r, g, b;
};

// An atlas of one page, made in memory: "spr_arrow" is 20 × 10 logical pixels (40 × 20 on the
// page, the atlas being at scale 2), blue on its left half, yellow on its right, origin at the
// middle of its left edge. "spr_glyph" is a 10 × 10 frame with ink only in columns 2 to 6.
class SoftwareCanvas : public ::testing::Test {
protected:
    // An ASSERT here leaves SetUp at once. The test body is then skipped but TearDown still runs,
    // so it has to cope with pointers that are still null.
    void SetUp() override {
        // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which at() relies
        // on when it reads bytes 0 to 2.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdlRenderer, nullptr);
        renderer = std::make_unique<Renderer>(sdlRenderer, fonts);

        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, 0);
        // The ink starts 4 page pixels into the glyph's frame at x = 40 and is 10 wide. At scale 2
        // that is logical columns 2 to 6.
        SDL_Rect blue{0, 0, 20, 20}, yellow{20, 0, 20, 20}, ink{44, 0, 10, 20};
        SDL_FillRect(page, &blue, SDL_MapRGBA(page->format, 0, 0, 255, 255));
        SDL_FillRect(page, &yellow, SDL_MapRGBA(page->format, 255, 255, 0, 255));
        SDL_FillRect(page, &ink, SDL_MapRGBA(page->format, 255, 255, 255, 255));
        std::string error;
        ASSERT_TRUE(renderer->uploadAtlas({page}, error)) << error;

        SpriteInfo arrow;
        arrow.name = "spr_arrow";
        arrow.width = 20, arrow.height = 10, arrow.originX = 0, arrow.originY = 5;
        arrow.frames.push_back({0, 0, 0, 40, 20, 0, 20});
        atlas.add(arrow);
        SpriteInfo glyph;
        glyph.name = "spr_glyph";
        glyph.width = 10, glyph.height = 10;
        // The last two numbers bound the ink in logical columns, the end not included: 2 and 7 for
        // the page's 44 to 53.
        glyph.frames.push_back({0, 40, 0, 20, 20, 2, 7});
        atlas.add(glyph);
    }
    // Taken down in the reverse order of making: the Renderer works through sdlRenderer, and
    // sdlRenderer draws into the surface.
    void TearDown() override {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // The output may be smaller than the surface, but the room stays 480 × 600. With the defaults,
    // room pixels and surface pixels are the same. SDL may queue its drawing, so the present has
    // to come before at() reads anything.
    void render(int outW = 480, int outH = 600) {
        renderer->render(list, outW, outH, 480, 600);
        SDL_RenderPresent(sdlRenderer);
    }
    // Rows are stepped by the pitch, in bytes, since a row may be longer than its pixels need.
    // Nothing checks the range: x must stay within 0 to 479 and y within 0 to 599.
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Each channel is compared by itself, and a difference of exactly tol still passes.
    static bool near(Rgb a, Rgb b, int tol = 12) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
    Draw draw() { return Draw(list, state, fonts); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    sdl::TtfFonts fonts;
    std::unique_ptr<Renderer> renderer;
    SpriteAtlas atlas;
    DisplayList list;
    DrawState state;
};

constexpr Rgb kBlack{0, 0, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0}, kWhite{255, 255, 255};

TEST_F(SoftwareCanvas, LetterboxedRoomHasBarsAndTheClearColour) {
    list.clearColor = colors::red;
    auto d = draw();
    d.setColor(colors::white);
    d.rect(-50, 290, 530, 310, false); // reaches past the room: clipped at its edges
    render(480, 300);                  // half scale, 120 px bars left and right
    EXPECT_TRUE(near(at(240, 50), kRed));
    EXPECT_TRUE(near(at(240, 150), kWhite));
    EXPECT_FALSE(near(at(60, 150), kWhite)); // a bar, not the rectangle
    EXPECT_FALSE(near(at(60, 50), kRed));
    EXPECT_FALSE(near(at(420, 150), kWhite));
    // The room covers columns 120 to 359 of the output, so these two probes sit one pixel inside
    // its left and right edges.
    EXPECT_TRUE(near(at(121, 150), kWhite));
    EXPECT_TRUE(near(at(358, 150), kWhite));
}

// Offsets have y growing downwards, so "up" is negative. The halves' middles lie 5 and 15 px from
// the origin, along the arrow.
struct Turn {
    const char* what;
    double xscale, yscale, angle;
    int yellowDx, yellowDy; // where the yellow half lies from the origin, in room pixels
    int blueDx, blueDy;
};

TEST_F(SoftwareCanvas, SpritesTurnCounterClockwiseAboutTheirOriginAndMirror) {
    // For the eighth turn, 15 × cos 45° is 10.6 and 5 × cos 45° is 3.5, rounded to 11 and 4.
    // Mirroring comes before turning: yellow goes to −15, and the quarter turn then carries it
    // from the left to below the origin.
    const Turn turns[] = {
        {"upright", 1, 1, 0, 15, 0, 5, 0},         {"quarter turn: pointing up", 1, 1, 90, 0, -15, 0, -5},
        {"half turn", 1, 1, 180, -15, 0, -5, 0},   {"three quarters: pointing down", 1, 1, 270, 0, 15, 0, 5},
        {"eighth turn", 1, 1, 45, 11, -11, 4, -4}, {"mirrored", -1, 1, 0, -15, 0, -5, 0},
        {"doubled", 2, 2, 0, 30, 0, 10, 0},        {"mirrored and turned", -1, 1, 90, 0, 15, 0, 5},
    };
    const Sprite arrow = atlas.find("spr_arrow");
    for (const Turn& t : turns) {
        // The list is shared by all turns; without this the earlier arrows would be drawn again
        // beneath the new one.
        list.clear();
        draw().spriteExt(arrow, 0, 240, 300, t.xscale, t.yscale, t.angle, colors::white, 1);
        render();
        EXPECT_TRUE(near(at(240 + t.yellowDx, 300 + t.yellowDy), kYellow, 40)) << t.what;
        EXPECT_TRUE(near(at(240 + t.blueDx, 300 + t.blueDy), kBlue, 40)) << t.what;
        // The point opposite the yellow half must be empty, which fails if the sprite turns about
        // its middle instead of its origin.
        EXPECT_TRUE(near(at(240 - t.yellowDx, 300 - t.yellowDy), kBlack)) << t.what;
    }
}

TEST(SoftwareRenderer, AFullScreenBackgroundAtTwiceTheRoomSizeIsDrawn) {
    // A background drawn texel for pixel over a 960 × 1200 output: far larger than the software
    // renderer's textured triangles may be.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 960, 1200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(r, nullptr);
    {
        // The inner block ends the Renderer's life before SDL_DestroyRenderer takes away what it
        // draws with.
        sdl::TtfFonts fonts;
        Renderer renderer(r, fonts);
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 964, 1204, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 128, 0, 255));
        std::string error;
        ASSERT_TRUE(renderer.uploadAtlas({page}, error)) << error;
        SpriteInfo bg;
        bg.name = "bg_test";
        bg.width = 480, bg.height = 600;
        // The frame starts 2 px in, leaving a border of 2 px all round: 960 + 4 and 1200 + 4 give
        // the page's 964 × 1204.
        bg.frames.push_back({0, 2, 2, 960, 1200, 0, 480});
        DisplayList list;
        list.cmds.push_back(DrawCmd{});
        // The command holds only a pointer, so bg has to live until the list has been rendered.
        list.cmds.back().sprite = &bg;
        renderer.render(list, 960, 1200, 480, 600);
        SDL_RenderPresent(r);
        // Pixel (900, 1100) is near the bottom right corner, so a background drawn only in part
        // would be noticed.
        const auto* p = static_cast<const std::uint8_t*>(out->pixels) + 1100 * out->pitch + 900 * 4;
        EXPECT_EQ(p[1], 128);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

TEST_F(SoftwareCanvas, BlendColourAndAlphaTintTheSprite) {
    // The origin is at the middle of the left edge, so x = 115 falls in the yellow half. Half of
    // 255 over black gives about 128.
    draw().spriteExt(atlas.find("spr_arrow"), 0, 100, 100, 1, 1, 0, colors::red, 0.5);
    render();
    const Rgb y = at(115, 100); // yellow × red = red, half over black
    EXPECT_NEAR(y.r, 128, 10);
    EXPECT_NEAR(y.g, 0, 10);
    EXPECT_NEAR(y.b, 0, 10);
}

TEST_F(SoftwareCanvas, SpriteFontGlyphsStandWhereTheirInkBegins) {
    // Ink in columns 2..7 of each glyph: proportional spacing sets the glyphs 5 px apart with
    // no gap, the first at the pen.
    auto font = Font::fromStrip(atlas.find("spr_glyph"), "A");
    auto d = draw();
    d.setFont(font.get());
    d.text(100, 200, "AAA");
    render();
    // Three glyphs of 5 px fill columns 100 to 114 without a gap; the columns just outside, 99 and
    // 115, must stay black.
    for (int x = 100; x < 115; ++x)
        EXPECT_TRUE(near(at(x, 205), kWhite)) << "column " << x;
    EXPECT_TRUE(near(at(99, 205), kBlack));
    EXPECT_TRUE(near(at(115, 205), kBlack));
}

TEST_F(SoftwareCanvas, DrawnTextLandsWithinItsMeasuredWidth) {
    auto font = Font::drawn(0, "DejaVu Sans", true, 20);
    auto d = draw();
    d.setFont(font.get());
    d.setColor(colors::white);
    const double w = d.textWidth("HHHH");
    // A font that measured nothing would pass the doubling check below, as 0 equals 2 × 0.
    ASSERT_GT(w, 40);
    EXPECT_NEAR(d.textWidth("HHHHHHHH"), 2 * w, 2); // widths add up, glyph by glyph
    d.text(100, 300, "HHHH");
    render();
    // Both start beyond the scanned area, so right stays −1 if no bright pixel turns up. The scan
    // begins 20 px left of the pen to catch ink that lands too early.
    int left = 480, right = -1;
    for (int x = 80; x < 260; ++x)
        for (int y = 300; y < 330; ++y)
            if (at(x, y).r > 128) left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_GE(left, 100);
    EXPECT_LE(right, 100 + w);
    EXPECT_GT(right - left, w * 0.8);
}

TEST_F(SoftwareCanvas, OutlinesLeaveTheInsideAndFilledShapesCoverIt) {
    auto d = draw();
    d.setColor(colors::white);
    d.rect(10, 10, 60, 60, true);
    d.rect(110, 10, 160, 60, false);
    d.circle(240, 35, 25, true);
    d.circle(340, 35, 25, false);
    d.roundRect(10, 110, 110, 160, 12, true);
    d.triangle(200, 160, 250, 110, 300, 160, false);
    d.line(10, 200, 470, 200, 4);
    render();
    EXPECT_TRUE(near(at(10, 35), kWhite));
    EXPECT_TRUE(near(at(35, 35), kBlack));
    EXPECT_TRUE(near(at(135, 35), kWhite));
    EXPECT_TRUE(near(at(240, 35), kBlack));
    EXPECT_TRUE(near(at(240, 10), kWhite));
    EXPECT_TRUE(near(at(340, 35), kWhite));
    EXPECT_TRUE(near(at(60, 135), kBlack));
    EXPECT_TRUE(near(at(60, 110), kWhite));
    // The corner's centre is (22, 122). This point is 11 px from it each way, about 15.6 in all,
    // beyond the radius of 12.
    EXPECT_TRUE(near(at(11, 111), kBlack)); // the rounded corner is cut off
    EXPECT_TRUE(near(at(250, 150), kWhite));
    // Inside the triangle's bounding box but outside its slanted side, which is at x = 245 on this
    // row.
    EXPECT_TRUE(near(at(205, 115), kBlack));
    EXPECT_TRUE(near(at(240, 199), kWhite));
    EXPECT_TRUE(near(at(240, 203), kBlack));
}

TEST_F(SoftwareCanvas, ShapesBlendByTheirAlpha) {
    auto d = draw();
    d.setColor(colors::white);
    d.setAlpha(0.25);
    d.rect(0, 0, 100, 100, false);
    render();
    // A quarter of 255 over black is about 64.
    EXPECT_NEAR(at(50, 50).g, 64, 8);
}

TEST_F(SoftwareCanvas, BlurredPictureSoftensEdgesAndKeepsFlatAreas) {
    auto pic = std::make_shared<DisplayList>();
    pic->clearColor = colors::black;
    {
        Draw p(*pic, state, fonts);
        p.setColor(colors::white);
        p.rect(240, 0, 480, 600, false);
    }
    draw().picture(pic, 0, 0, 8, 1);
    render();
    EXPECT_TRUE(near(at(40, 300), kBlack));
    EXPECT_TRUE(near(at(440, 300), kWhite));
    const Rgb edge = at(240, 300);
    // The limits keep well away from both 0 and 255, so only a true mixture of the two sides
    // passes.
    EXPECT_GT(edge.r, 40);
    EXPECT_LT(edge.r, 215);
    // Drawn sharp, the same picture keeps its edge.
    list.clear();
    draw().picture(pic, 0, 0, 0, 1);
    render();
    // Two pixels close on either side of the edge at x = 240 already have their full colours.
    EXPECT_TRUE(near(at(238, 300), kBlack));
    EXPECT_TRUE(near(at(241, 300), kWhite));
}

TEST(ShapeMesh, CurvesAreCutFinerOnLargerOutputs) {
    DrawCmd c;
    c.kind = DrawKind::Circle;
    c.x = c.y = 100, c.radius = 50;
    EXPECT_LT(engine::sdl::shapeMesh(c, 1).triangleCount(), engine::sdl::shapeMesh(c, 4).triangleCount());
    // A circle without a radius must give an empty mesh, not triangles without area.
    c.radius = 0;
    EXPECT_EQ(engine::sdl::shapeMesh(c, 1).triangleCount(), 0);
}

TEST(ShapeMesh, ARoundedCornerNeverExceedsHalfTheSide) {
    DrawCmd c;
    c.kind = DrawKind::RoundRect;
    // The radius of 50 is more than either side allows: half the shorter side is 5. Corners cut
    // with the full 50 would put points outside the 40 × 10 box; the 1e-4 only allows for
    // rounding.
    c.x = 0, c.y = 0, c.x2 = 40, c.y2 = 10, c.radius = 50;
    for (const auto& p : engine::sdl::shapeMesh(c, 1).pos) {
        EXPECT_GE(p.x, -1e-4);
        EXPECT_LE(p.x, 40 + 1e-4);
        EXPECT_GE(p.y, -1e-4);
        EXPECT_LE(p.y, 10 + 1e-4);
    }
}

} // namespace
