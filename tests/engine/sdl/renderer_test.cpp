// The renderer, checked by its pixels: SDL's software renderer draws onto a plain surface, so
// no display is needed. A sprite whose halves differ in colour shows which way it was turned.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/draw.hpp"
#include "engine/sdl/geometry_batch.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/shape_mesh.hpp"
#include "engine/sdl/ttf_fonts.hpp"

using namespace engine;
using engine::sdl::Renderer;

namespace {

struct Rgb {
    int r, g, b;
};

// An atlas of one page, made in memory: "spr_arrow" is 20 × 10 logical pixels (40 × 20 on the
// page, the atlas being at scale 2), blue on its left half, yellow on its right, origin at the
// middle of its left edge. "spr_glyph" is a 10 × 10 frame with ink only in columns 2 to 6.
class SoftwareCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdlRenderer, nullptr);
        renderer = std::make_unique<Renderer>(sdlRenderer, fonts);

        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, 0);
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
        glyph.frames.push_back({0, 40, 0, 20, 20, 2, 7});
        atlas.add(glyph);
    }
    void TearDown() override {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
    }

    void render(int outW = 480, int outH = 600) {
        renderer->render(list, outW, outH, 480, 600);
        SDL_RenderPresent(sdlRenderer);
    }
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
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
    EXPECT_TRUE(near(at(121, 150), kWhite));
    EXPECT_TRUE(near(at(358, 150), kWhite));
}

struct Turn {
    const char* what;
    double xscale, yscale, angle;
    int yellowDx, yellowDy; // where the yellow half lies from the origin, in room pixels
    int blueDx, blueDy;
};

TEST_F(SoftwareCanvas, SpritesTurnCounterClockwiseAboutTheirOriginAndMirror) {
    const Turn turns[] = {
        {"upright", 1, 1, 0, 15, 0, 5, 0},         {"quarter turn: pointing up", 1, 1, 90, 0, -15, 0, -5},
        {"half turn", 1, 1, 180, -15, 0, -5, 0},   {"three quarters: pointing down", 1, 1, 270, 0, 15, 0, 5},
        {"eighth turn", 1, 1, 45, 11, -11, 4, -4}, {"mirrored", -1, 1, 0, -15, 0, -5, 0},
        {"doubled", 2, 2, 0, 30, 0, 10, 0},        {"mirrored and turned", -1, 1, 90, 0, 15, 0, 5},
    };
    const Sprite arrow = atlas.find("spr_arrow");
    for (const Turn& t : turns) {
        list.clear();
        draw().spriteExt(arrow, 0, 240, 300, t.xscale, t.yscale, t.angle, colors::white, 1);
        render();
        EXPECT_TRUE(near(at(240 + t.yellowDx, 300 + t.yellowDy), kYellow, 40)) << t.what;
        EXPECT_TRUE(near(at(240 + t.blueDx, 300 + t.blueDy), kBlue, 40)) << t.what;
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
        sdl::TtfFonts fonts;
        Renderer renderer(r, fonts);
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 964, 1204, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 128, 0, 255));
        std::string error;
        ASSERT_TRUE(renderer.uploadAtlas({page}, error)) << error;
        SpriteInfo bg;
        bg.name = "bg_test";
        bg.width = 480, bg.height = 600;
        bg.frames.push_back({0, 2, 2, 960, 1200, 0, 480});
        DisplayList list;
        list.cmds.push_back(DrawCmd{});
        list.cmds.back().sprite = &bg;
        renderer.render(list, 960, 1200, 480, 600);
        SDL_RenderPresent(r);
        const auto* p = static_cast<const std::uint8_t*>(out->pixels) + 1100 * out->pitch + 900 * 4;
        EXPECT_EQ(p[1], 128);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

// A background whose frame is marked opaque is drawn without blending, and once it stands still
// from a picture of the room's size: either way the picture is the same as blended, and the
// room's clear colour is left out only where the background covers the room.
TEST(SoftwareRenderer, AnOpaqueBackgroundLooksAsBlendedAndSavesTheClearOnlyWhereItCovers) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(r, nullptr);
    std::vector<std::uint8_t> drawn[5];
    {
        sdl::TtfFonts fonts;
        Renderer renderer(r, fonts);
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 964, 1204, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 128, 40, 255));
        std::string error;
        ASSERT_TRUE(renderer.uploadAtlas({page}, error)) << error;
        SpriteInfo bg;
        bg.name = "bg_test";
        bg.width = 480, bg.height = 600;
        bg.frames.push_back({0, 2, 2, 960, 1200, 0, 480});
        SpriteInfo opaqueBg = bg;
        opaqueBg.frames[0].opaque = true;
        const struct {
            const SpriteInfo* sprite;
            double x;
        } versions[] = {{&bg, 0}, {&opaqueBg, 0}, {&opaqueBg, 10}, {&opaqueBg, 0}, {&opaqueBg, 0}};
        // The last two: the same background standing still, drawn from the room-sized picture
        // the renderer makes of it.
        for (int i = 0; i < 5; ++i) {
            DisplayList list;
            list.clearColor = colors::red;
            DrawState state;
            Draw d(list, state, fonts);
            d.sprite(versions[i].sprite, 0, versions[i].x, 0);
            d.setAlpha(0.5);
            d.rect(100, 100, 300, 300, false);
            renderer.render(list, 480, 600, 480, 600);
            SDL_RenderPresent(r);
            const auto* px = static_cast<const std::uint8_t*>(out->pixels);
            drawn[i].assign(px, px + static_cast<std::size_t>(out->pitch) * 600);
        }
    }
    SDL_DestroyRenderer(r);
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_EQ(drawn[0], drawn[4]);
    const std::size_t pitch = static_cast<std::size_t>(out->pitch);
    const std::uint8_t* left = &drawn[2][300 * pitch + 5 * 4];
    EXPECT_EQ(left[0], 255) << "not covered there: the clear colour";
    EXPECT_EQ(left[1], 0);
    const std::uint8_t* inside = &drawn[2][500 * pitch + 400 * 4];
    EXPECT_EQ(inside[1], 128);
    SDL_FreeSurface(out);
}

// Draws a 20 × 20 frame (scale 2) whose ink, a colour per logical pixel, fills logical
// [5, 12) × [3, 9): once as the whole frame, once cut to that ink and its clear border as the
// atlas tool keeps it. Gives the output pixels where the two differ by more than `tolerance` in
// a channel, and the boxes the ink covers in each.
struct CutAgainstWhole {
    double x, y, xscale, yscale, angle;
};
struct CutOutcome {
    std::size_t differing = 0;
    SDL_Rect inkWhole{}, inkCut{};
};

CutOutcome drawCutAndWhole(SDL_Renderer* r, int w, int h, const CutAgainstWhole& p, int tolerance) {
    sdl::TtfFonts fonts;
    Renderer renderer(r, fonts);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0);
    for (int ly = 3; ly < 9; ++ly)
        for (int lx = 5; lx < 12; ++lx) {
            SDL_Rect px{lx * 2, ly * 2, 2, 2};
            SDL_FillRect(page, &px, SDL_MapRGBA(page->format, Uint8(lx * 20), Uint8(ly * 25), 200, 255));
        }
    SDL_Rect keptPart{8, 4, 18, 16}, cutAt{44, 2, 18, 16}; // logical [4, 13) × [2, 10)
    SDL_BlitSurface(page, &keptPart, page, &cutAt);
    std::string error;
    EXPECT_TRUE(renderer.uploadAtlas({page}, error)) << error;
    SpriteInfo whole;
    whole.width = whole.height = 20, whole.originX = 10, whole.originY = 10;
    whole.frames.push_back({0, 0, 0, 40, 40, 5, 12});
    SpriteInfo cut = whole;
    cut.frames = {{0, 44, 2, 18, 16, 5, 12, 4, 2, 9, 8}};

    std::vector<std::uint8_t> drawn[2];
    CutOutcome o;
    for (int i = 0; i < 2; ++i) {
        DisplayList list;
        DrawCmd c;
        c.sprite = i == 0 ? &whole : &cut;
        c.x = p.x, c.y = p.y, c.xscale = p.xscale, c.yscale = p.yscale, c.angle = p.angle;
        list.cmds.push_back(c);
        renderer.render(list, w, h, 480, 600);
        drawn[i].resize(static_cast<std::size_t>(w) * h * 4);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, drawn[i].data(), w * 4);
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (drawn[i][(static_cast<std::size_t>(y) * w + x) * 4 + 2] > 100)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        (i == 0 ? o.inkWhole : o.inkCut) = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    for (std::size_t k = 0; k < drawn[0].size(); k += 4) {
        bool same = true;
        for (std::size_t ch = 0; ch < 4; ++ch)
            same = same && std::abs(drawn[0][k + ch] - drawn[1][k + ch]) <= tolerance;
        o.differing += !same;
    }
    EXPECT_GT(o.inkWhole.w, 4) << "nothing drawn at " << p.x << "," << p.y;
    return o;
}

const CutAgainstWhole kCutPlaces[] = {{100, 100, 1, 1, 0},
                                      {200.3, 150.6, 3, 3, 0},
                                      {300, 300, -1, 2, 90},
                                      {150, 400, 2.5, 2.5, 200},
                                      {350, 480, 1.5, 0.7, 30}};

// The window's renderer filters linearly; a cut frame's quad covers every output pixel the
// filter reaches from its ink, so wherever and however the sprite is drawn, it comes out as the
// whole frame would, to the rounding of the corners' positions. (SDL's offscreen video driver
// gives this renderer without a display.)
// The system's GL driver keeps a few allocations for the life of the process; the leak checker
// of sanitizer builds is not told about what is allocated while the accelerated renderer runs.
// Nor does it check at all in a process that has run the driver (CTest runs each test in a process
// of its own): with llvmpipe's threads and libraries in the process, its tracer crashed while it
// walked the main thread, in some builds and not others, after the test had passed.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
    static inline bool driverRan = false;
    DriverAllocationsIgnored() {
        driverRan = true;
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};

// An accelerated renderer drawing into a target texture of w × h, from SDL's offscreen video
// driver; `target` is null where the machine has none (the test then skips).
struct AcceleratedTarget {
    [[maybe_unused]] DriverAllocationsIgnored ignoreDriver;
    bool video = false;
    SDL_Window* win = nullptr;
    SDL_Renderer* r = nullptr;
    SDL_Texture* target = nullptr;
    AcceleratedTarget(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (video) win = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (r) target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (target) SDL_SetRenderTarget(r, target);
    }
    ~AcceleratedTarget() {
        if (target) {
            SDL_SetRenderTarget(r, nullptr);
            SDL_DestroyTexture(target);
        }
        if (r) SDL_DestroyRenderer(r);
        if (win) SDL_DestroyWindow(win);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    AcceleratedTarget(const AcceleratedTarget&) = delete;
    AcceleratedTarget& operator=(const AcceleratedTarget&) = delete;
};

TEST(AcceleratedRenderer, AFrameCutToItsInkDrawsAsTheWholeFrame) {
    const AcceleratedTarget gl(600, 750);
    if (!gl.video) GTEST_SKIP() << "no video: " << SDL_GetError();
    if (!gl.target) GTEST_SKIP() << "no accelerated renderer";
    for (const auto& p : kCutPlaces)
        EXPECT_EQ(drawCutAndWhole(gl.r, 600, 750, p, 1).differing, 0u) << "at " << p.x << "," << p.y;
}

// Quads of three half-transparent textures (the third adds), in output pixels: the batch may draw
// one that comes near nothing queued since an earlier run of its texture in that run, or a new run
// behind an earlier one of its blending, and nothing else moves.
struct PlacedQuad {
    int texture;
    float x, y, w, h;
};

struct BatchOutcome {
    std::vector<std::uint8_t> pixels;
    std::size_t submissions = 0;
};

BatchOutcome drawBatched(SDL_Renderer* r, SDL_Texture* const (&tex)[3], const std::vector<PlacedQuad>& quads,
                         bool reorder) {
    SDL_SetRenderDrawColor(r, 20, 20, 60, 255);
    SDL_RenderClear(r);
    sdl::GeometryBatch batch(r);
    batch.setReordering(reorder);
    const sdl::Point2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const PlacedQuad& q : quads) {
        const sdl::Point2 pos[4] = {{q.x, q.y}, {q.x + q.w, q.y}, {q.x, q.y + q.h}, {q.x + q.w, q.y + q.h}};
        batch.quad(tex[q.texture], pos, uv, SDL_Color{255, 255, 255, 255});
        if (!reorder) batch.flush(); // one call a quad, in order: the picture as drawn
    }
    batch.flush();
    BatchOutcome o;
    o.submissions = batch.submissions();
    o.pixels.resize(160 * 100 * 4);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, o.pixels.data(), 160 * 4);
    return o;
}

TEST(AcceleratedRenderer, QuadsApartShareADrawCallAndOverlappingOnesKeepTheirOrder) {
    const AcceleratedTarget gl(160, 100);
    if (!gl.video) GTEST_SKIP() << "no video: " << SDL_GetError();
    if (!gl.target) GTEST_SKIP() << "no accelerated renderer";
    SDL_Renderer* r = gl.r;
    SDL_Texture* tex[3] = {};
    {
        const Uint8 colours[3][3] = {{250, 40, 40}, {40, 250, 40}, {40, 40, 250}};
        for (int i = 0; i < 3; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr,
                         SDL_MapRGBA(s->format, colours[i][0], colours[i][1], colours[i][2], 128));
            tex[i] = SDL_CreateTextureFromSurface(r, s);
            SDL_SetTextureBlendMode(tex[i], i == 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
        const struct {
            const char* name;
            std::vector<PlacedQuad> quads;
            std::size_t calls; // with pieces joining earlier runs
        } cases[] = {
            {"apart", {{0, 0, 0, 30, 30}, {1, 40, 0, 30, 30}, {0, 80, 0, 30, 30}, {1, 120, 0, 30, 30}}, 2},
            {"a pixel apart", {{0, 0, 0, 30, 30}, {1, 30.5f, 0, 30, 30}, {0, 61, 0, 30, 30}}, 3},
            {"overlapping", {{0, 0, 0, 50, 50}, {1, 30, 30, 50, 50}, {0, 60, 40, 50, 50}}, 3},
            {"over one, apart from the next",
             {{0, 0, 0, 40, 40},
              {1, 20, 20, 40, 40},
              {0, 100, 0, 30, 30},
              {1, 100, 50, 30, 30},
              {0, 10, 10, 20, 20}},
             3},
            {"a new run behind one of its blending",
             {{0, 0, 0, 40, 40}, {2, 50, 0, 40, 40}, {1, 100, 0, 40, 40}},
             3},
            {"a new run kept behind what it overlaps",
             {{0, 0, 0, 40, 40}, {2, 20, 20, 40, 40}, {1, 40, 40, 40, 40}},
             3},
        };
        for (const auto& c : cases) {
            const BatchOutcome inOrder = drawBatched(r, tex, c.quads, false);
            const BatchOutcome joined = drawBatched(r, tex, c.quads, true);
            EXPECT_EQ(inOrder.submissions, c.quads.size()) << c.name;
            EXPECT_EQ(joined.submissions, c.calls) << c.name;
            EXPECT_TRUE(joined.pixels == inOrder.pixels) << c.name << ": the picture changed";
        }
        for (SDL_Texture* t : tex)
            SDL_DestroyTexture(t);
    }
}

// A new run that goes in among the others (behind the latest run of its blending) moves the runs
// after it; their vertex buffers must not move with them, or, frame after frame, every place
// grows a buffer as large as the frame's largest run.
TEST(GeometryBatch, BuffersHoldAboutOneFramesVerticesHoweverTheRunsAreMoved) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_Texture* tex[3] = {};
    for (auto& t : tex)
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
    SDL_SetTextureBlendMode(tex[1], SDL_BLENDMODE_ADD);
    sdl::GeometryBatch batch(r);
    batch.setReordering(true);
    const sdl::Point2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const SDL_Color white{255, 255, 255, 255};
    constexpr int kBigRun = 1000;
    for (int frame = 0; frame < 8; ++frame) {
        // A small blended run, a big added one, and a small blended one that goes in before the
        // big one (behind the first, which has its blending).
        const sdl::Point2 a[4] = {{0, 0}, {20, 0}, {0, 20}, {20, 20}};
        const sdl::Point2 b[4] = {{50, 0}, {70, 0}, {50, 20}, {70, 20}};
        const sdl::Point2 c[4] = {{100, 0}, {120, 0}, {100, 20}, {120, 20}};
        batch.quad(tex[0], a, uv, white);
        for (int i = 0; i < kBigRun; ++i)
            batch.quad(tex[1], b, uv, white);
        batch.quad(tex[2], c, uv, white);
        batch.flush();
    }
    const std::size_t frameVertices = 4 * (kBigRun + 2);
    EXPECT_LT(batch.heldVertices(), frameVertices * 3 / 2); // one big buffer, not one a place
    for (SDL_Texture* t : tex)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
}

// Pieces that stand still over a still background are drawn once into the background's picture;
// the window shows the same pixels as when every frame draws them: around a piece that moves
// under and over them, for edges on and between rows of pixel centres (a room at 1.25 on the
// window, whose rows a GL renderer counts from the bottom, not from the top as in a picture),
// and after one of them has moved. Drawn on the window itself (SDL's offscreen video driver).
TEST(AcceleratedRenderer, StillPiecesDrawnOnceIntoTheBackgroundLookAsDrawnEveryFrame) {
    [[maybe_unused]] DriverAllocationsIgnored ignoreDriver;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* win = SDL_CreateWindow("test", 0, 0, 120, 150, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    int w = 0, h = 0;
    if (r) SDL_GetRendererOutputSize(r, &w, &h);
    if (!r || w != 120 || h != 150 || !SDL_RenderTargetSupported(r)) {
        if (r) SDL_DestroyRenderer(r);
        if (win) SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no accelerated renderer on a 120 x 150 window";
    }
    {
        // The page: the background (120 x 150, opaque, shaded), and a see-through tile inked to
        // its edges (premultiplied, as the atlas's pages are), its colour and alpha shaded.
        auto page = [] {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 160, 150, 32, SDL_PIXELFORMAT_RGBA32);
            auto* px = static_cast<Uint32*>(s->pixels);
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 160; ++x) {
                    const int a = 120 + (x % 20) * 4 + (y % 20) * 2;
                    px[y * s->pitch / 4 + x] =
                        x < 120 ? SDL_MapRGBA(s->format, Uint8(40 + x), Uint8(90 + y), 200, 255)
                                : SDL_MapRGBA(s->format, Uint8(250 * a / 255), Uint8((100 + y * 5) * a / 255),
                                              Uint8(30 * a / 255), Uint8(a));
                }
            return s;
        };
        SpriteInfo bg;
        bg.width = 96, bg.height = 120;
        bg.frames.push_back({0, 0, 0, 120, 150, 0, 96});
        bg.frames[0].opaque = true;
        SpriteInfo disc;
        disc.width = disc.height = 16, disc.originX = disc.originY = 8;
        disc.frames.push_back({0, 130, 0, 20, 20, 0, 16});
        sdl::TtfFonts fonts;
        Renderer once(r, fonts), everyFrame(r, fonts);
        everyFrame.drawStillPiecesOnce(false);
        std::string error;
        ASSERT_TRUE(once.uploadAtlas({page()}, error)) << error;
        ASSERT_TRUE(everyFrame.uploadAtlas({page()}, error)) << error;

        // Still discs: A on whole rows, A2 with its edges on rows of pixel centres (22 ± 8 at 1.25),
        // B between rows, C over the path of a disc moving under it, D under one moving over it.
        // B moves a pixel at frame 125.
        std::size_t differing = 0, heldFirst = 0, heldLater = 0;
        std::vector<std::uint8_t> a(120 * 150 * 4), b(a.size());
        for (int f = 0; f < 140; ++f) {
            DisplayList list;
            DrawState state;
            Draw d(list, state, fonts);
            d.sprite(&bg, 0, 0, 0);
            DrawCmd mover;
            mover.sprite = &disc, mover.x = f * 0.4, mover.y = 80, mover.dx = 0.4;
            list.cmds.push_back(mover);
            d.sprite(&disc, 0, 20, 20);                  // A
            d.sprite(&disc, 0, 50, 22);                  // A2
            d.sprite(&disc, 0, f < 125 ? 80 : 81, 20.3); // B
            d.sprite(&disc, 0, 50, 80);                  // C
            d.sprite(&disc, 0, 20, 100);                 // D
            mover.y = 100;
            list.cmds.push_back(mover);
            once.render(list, 120, 150, 96, 120);
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, a.data(), 120 * 4);
            (f < 90 ? heldFirst : heldLater) =
                std::max(f < 90 ? heldFirst : heldLater, once.stillPiecesHeld());
            everyFrame.render(list, 120, 150, 96, 120);
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, b.data(), 120 * 4);
            for (std::size_t k = 0; k < a.size(); ++k)
                differing += a[k] != b[k];
        }
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(heldFirst, 4u) << "A, B, C and D, until the moving disc comes near C";
        EXPECT_EQ(heldLater, 3u) << "A, B and D";
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL's software renderer (screenshots) samples the nearest texel from corners it rounds to
// whole texels, so a cut frame may pick a neighbouring texel here and there; its ink still
// stands where the whole frame's does.
TEST(SoftwareRenderer, AFrameCutToItsInkStandsWhereTheWholeFrameDoes) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 960, 1200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_NE(r, nullptr);
    for (const auto& p : kCutPlaces) {
        const CutOutcome o = drawCutAndWhole(r, 960, 1200, p, 255);
        EXPECT_NEAR(o.inkCut.x, o.inkWhole.x, 2) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(o.inkCut.y, o.inkWhole.y, 2) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(o.inkCut.w, o.inkWhole.w, 2) << "at " << p.x << "," << p.y;
        EXPECT_NEAR(o.inkCut.h, o.inkWhole.h, 2) << "at " << p.x << "," << p.y;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}

TEST_F(SoftwareCanvas, BlendColourAndAlphaTintTheSprite) {
    draw().spriteExt(atlas.find("spr_arrow"), 0, 100, 100, 1, 1, 0, colors::red, 0.5);
    render();
    const Rgb y = at(115, 100); // yellow × red = red, half over black
    EXPECT_NEAR(y.r, 128, 10);
    EXPECT_NEAR(y.g, 0, 10);
    EXPECT_NEAR(y.b, 0, 10);
}

TEST_F(SoftwareCanvas, SpriteFontGlyphsStandWhereTheirInkBegins) {
    // Ink in columns 2..7 of each glyph: proportional spacing sets the glyphs 5 px apart with
    // no gap, the first at the pen. The same glyph cut to its ink (columns 1..8 kept) sets alike.
    SpriteInfo cut = *atlas.find("spr_glyph");
    cut.name = "spr_glyphCut";
    cut.frames = {{0, 42, 0, 14, 20, 2, 7, 1, 0, 7, 10}};
    atlas.add(cut);
    for (const char* strip : {"spr_glyph", "spr_glyphCut"}) {
        auto font = Font::fromStrip(atlas.find(strip), "A");
        list.clear();
        auto d = draw();
        d.setFont(font.get());
        d.text(100, 200, "AAA");
        render();
        for (int x = 100; x < 115; ++x)
            EXPECT_TRUE(near(at(x, 205), kWhite)) << strip << ", column " << x;
        EXPECT_TRUE(near(at(99, 205), kBlack)) << strip;
        EXPECT_TRUE(near(at(115, 205), kBlack)) << strip;
    }
}

TEST_F(SoftwareCanvas, DrawnTextLandsWithinItsMeasuredWidth) {
    auto font = Font::drawn(0, "DejaVu Sans", true, 20);
    auto d = draw();
    d.setFont(font.get());
    d.setColor(colors::white);
    const double w = d.textWidth("HHHH");
    ASSERT_GT(w, 40);
    EXPECT_NEAR(d.textWidth("HHHHHHHH"), 2 * w, 2); // widths add up, glyph by glyph
    d.text(100, 300, "HHHH");
    render();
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
    EXPECT_TRUE(near(at(11, 111), kBlack)); // the rounded corner is cut off
    EXPECT_TRUE(near(at(250, 150), kWhite));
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
    EXPECT_NEAR(at(50, 50).g, 64, 8);
}

// A window showing a moment between two steps draws a moving command back along its step.
TEST_F(SoftwareCanvas, AMovingSpriteIsDrawnAtTheMomentAsked) {
    const Sprite arrow = atlas.find("spr_arrow");
    auto d = draw();
    d.setMotion(40, 0);
    d.sprite(arrow, 0, 240, 300);
    renderer->render(list, 480, 600, 480, 600, 0.5);
    SDL_RenderPresent(sdlRenderer);
    EXPECT_TRUE(near(at(220 + 15, 300), kYellow, 40)) << "halfway back along its 40 px";
    EXPECT_TRUE(near(at(240 + 15, 300), kBlack));
    render(); // the step's own moment
    EXPECT_TRUE(near(at(240 + 15, 300), kYellow, 40));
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
    EXPECT_GT(edge.r, 40);
    EXPECT_LT(edge.r, 215);
    // Drawn sharp, the same picture keeps its edge.
    list.clear();
    draw().picture(pic, 0, 0, 0, 1);
    render();
    EXPECT_TRUE(near(at(238, 300), kBlack));
    EXPECT_TRUE(near(at(241, 300), kWhite));
}

TEST(ShapeMesh, CurvesAreCutFinerOnLargerOutputs) {
    DrawCmd c;
    c.kind = DrawKind::Circle;
    c.x = c.y = 100, c.radius = 50;
    EXPECT_LT(engine::sdl::shapeMesh(c, 1).triangleCount(), engine::sdl::shapeMesh(c, 4).triangleCount());
    c.radius = 0;
    EXPECT_EQ(engine::sdl::shapeMesh(c, 1).triangleCount(), 0);
}

TEST(ShapeMesh, ARoundedCornerNeverExceedsHalfTheSide) {
    DrawCmd c;
    c.kind = DrawKind::RoundRect;
    c.x = 0, c.y = 0, c.x2 = 40, c.y2 = 10, c.radius = 50;
    for (const auto& p : engine::sdl::shapeMesh(c, 1).pos) {
        EXPECT_GE(p.x, -1e-4);
        EXPECT_LE(p.x, 40 + 1e-4);
        EXPECT_GE(p.y, -1e-4);
        EXPECT_LE(p.y, 10 + 1e-4);
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Asked by the leak checker before its check at exit (see DriverAllocationsIgnored).
extern "C" int __lsan_is_turned_off() {
    return DriverAllocationsIgnored::driverRan ? 1 : 0;
}
#endif
