// Atlas pages as textures: loaded when first drawn from, on-demand pages let go when enough
// others have been drawn since, pages decoded ahead taken as they are. Drawn by SDL's software
// renderer onto a plain surface, so no display is needed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/sdl/renderer.hpp"
#include "engine/sdl/ttf_fonts.hpp"
#include "engine/thread_tasks.hpp"
#include "tools/temp_dir.hpp"

using namespace engine;
using engine::sdl::Renderer;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Four one-sprite pages of one colour each: page 0 is shared, pages 1 to 3 are on demand.
// "spr_pN" is a 4 × 4 sprite (8 × 8 on its page, the atlas being at scale 2).
class AtlasPages : public ::testing::Test {
protected:
    static constexpr Rgb kColours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

    void SetUp() override {
        doc = {{"scale", 2}, {"pages", nlohmann::json::array()}, {"onDemand", {1, 2, 3}}};
        for (int p = 0; p < 4; ++p) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, 0);
            SDL_Rect ink{2, 2, 8, 8};
            SDL_FillRect(s, &ink, SDL_MapRGBA(s->format, kColours[p].r, kColours[p].g, kColours[p].b, 255));
            const std::string file = "atlas" + std::to_string(p) + ".png";
            ASSERT_EQ(IMG_SavePNG(s, (dir.path() / file).c_str()), 0) << IMG_GetError();
            SDL_FreeSurface(s);
            doc["pages"].push_back(file);
            doc["sprites"]["spr_p" + std::to_string(p)] = {
                {"w", 4},
                {"h", 4},
                {"origin", {0, 0}},
                {"mask", {0, 0, 4, 4}},
                {"frames", {{{"page", p}, {"x", 2}, {"y", 2}, {"w", 8}, {"h", 8}, {"vis", {0, 4}}}}}};
        }
        dir.write("atlas.json", doc.dump());
        std::string error;
        atlas = SpriteAtlas::load(dir.path(), error);
        ASSERT_TRUE(atlas) << error;

        surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 600, 32, SDL_PIXELFORMAT_RGBA32);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdlRenderer, nullptr);
        renderer = std::make_unique<Renderer>(sdlRenderer, fonts);
    }
    void TearDown() override {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // One frame drawing the given pages' sprites side by side, 10 px apart from x = 100.
    void frame(std::initializer_list<int> pages) {
        DisplayList list;
        for (int p : pages) {
            DrawCmd c;
            c.sprite = atlas->find("spr_p" + std::to_string(p));
            c.x = 100 + 10 * p, c.y = 100;
            list.cmds.push_back(c);
        }
        renderer->render(list, 480, 600, 480, 600);
        SDL_RenderPresent(sdlRenderer);
    }
    Rgb drawnColour(int page) const {
        const auto* p =
            static_cast<const std::uint8_t*>(surface->pixels) + 102 * surface->pitch + (102 + 10 * page) * 4;
        return {p[0], p[1], p[2]};
    }
    std::vector<int> loaded() const {
        std::vector<int> out;
        for (int p = 0; p < 4; ++p)
            if (renderer->atlasPages().loaded(p)) out.push_back(p);
        return out;
    }

    // Page 1 as the browser's copy has it: half its pixels, at scale 1.
    void halvePageOne() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0);
        SDL_Rect ink{1, 1, 4, 4};
        SDL_FillRect(s, &ink, SDL_MapRGBA(s->format, kColours[1].r, kColours[1].g, kColours[1].b, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir.path() / "atlas1.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        auto& f = doc["sprites"]["spr_p1"]["frames"][0];
        f["x"] = 1, f["y"] = 1, f["w"] = 4, f["h"] = 4;
        doc["pageScales"] = {2, 1, 2, 2};
        dir.write("atlas.json", doc.dump());
        std::string error;
        atlas = SpriteAtlas::load(dir.path(), error);
        ASSERT_TRUE(atlas) << error;
    }

    tools_test::TempDir dir;
    nlohmann::json doc;
    std::shared_ptr<SpriteAtlas> atlas;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    sdl::TtfFonts fonts;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(AtlasPages, APageLoadsTheFirstTimeSomethingIsDrawnFromIt) {
    std::string error;
    ASSERT_TRUE(renderer->loadAtlas(*atlas, error)) << error;
    EXPECT_EQ(renderer->atlasPages().loadedPages(), 0);
    frame({});
    EXPECT_EQ(loaded(), std::vector<int>{});
    frame({0});
    EXPECT_EQ(loaded(), std::vector<int>{0});
    EXPECT_EQ(drawnColour(0), kColours[0]);
    frame({0, 2});
    EXPECT_EQ(loaded(), (std::vector<int>{0, 2}));
    EXPECT_EQ(drawnColour(2), kColours[2]);
}

// Frames that have every page they draw: undrawn on-demand pages stay, two at most, for a while.
TEST_F(AtlasPages, OnDemandPagesBeyondTwoUndrawnAreLetGoTheLongestUndrawnFirstAndAllAfterAWhile) {
    std::string error;
    ASSERT_TRUE(renderer->loadAtlas(*atlas, error)) << error;
    frame({0, 1, 2, 3});
    frame({2, 3});
    frame({3});
    EXPECT_EQ(loaded(), (std::vector<int>{0, 1, 2, 3})); // page 1 and 2 undrawn: two are kept
    frame({});
    EXPECT_EQ(loaded(), (std::vector<int>{0, 2, 3})); // three undrawn: page 1 drawn longest ago
    for (int i = 0; i < 100; ++i)
        frame({2});
    EXPECT_EQ(loaded(), (std::vector<int>{0, 2, 3})); // the shared page stays, drawn or not
    // Undrawn for two seconds' worth of frames, page 3 goes as well.
    for (int i = 0; i < 30; ++i)
        frame({2});
    EXPECT_EQ(loaded(), (std::vector<int>{0, 2}));
}

// A frame that lacks a page (a new room) lets every page it does not draw go first, the shared
// one too, and the one it draws stay; drawn again, a page let go is read again.
TEST_F(AtlasPages, AFrameThatLacksAPageLetsThePagesItDoesNotDrawGoFirst) {
    std::string error;
    ASSERT_TRUE(renderer->loadAtlas(*atlas, error)) << error;
    frame({0, 1});
    frame({1, 2});
    EXPECT_EQ(loaded(), (std::vector<int>{1, 2}));
    EXPECT_EQ(drawnColour(2), kColours[2]);
    frame({0, 3});
    EXPECT_EQ(loaded(), (std::vector<int>{0, 3}));
    EXPECT_EQ(drawnColour(0), kColours[0]);
}

TEST_F(AtlasPages, AMissingPageIsReportedAndTheOthersStillDraw) {
    std::filesystem::remove(dir.path() / "atlas2.png");
    std::string error;
    EXPECT_FALSE(renderer->loadAtlas(*atlas, error));
    EXPECT_NE(error.find("atlas2.png"), std::string::npos) << error;
    for (int i = 0; i < 3; ++i) {
        frame({1, 2});
        EXPECT_EQ(drawnColour(1), kColours[1]);
        EXPECT_EQ(drawnColour(2), (Rgb{0, 0, 0}));
    }
    EXPECT_EQ(loaded(), std::vector<int>{1});
}

TEST_F(AtlasPages, PagesDecodedAheadAreTakenAsTheyAreAndOnlySharedOnesStartAhead) {
    engine::ThreadTasks threads([] { SDL_TLSCleanup(); });
    sdl::PageDecodes started = sdl::decodeSharedPages(*atlas, threads);
    ASSERT_EQ(started.size(), 4u);
    EXPECT_TRUE(started[0].valid());
    EXPECT_FALSE(started[1].valid());
    const sdl::DecodedPage first = started[0].get();
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.w, 12);
    EXPECT_TRUE(first.premultiplied);

    // Page 0 handed over yellow: drawn yellow, not red as its file is.
    std::promise<sdl::DecodedPage> yellow;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 0, 255));
    yellow.set_value(sdl::DecodedPage(s));
    sdl::PageDecodes ahead(4);
    ahead[0] = yellow.get_future();
    std::string error;
    ASSERT_TRUE(renderer->loadAtlas(*atlas, error, std::move(ahead))) << error;
    frame({0, 1});
    EXPECT_EQ(drawnColour(0), (Rgb{255, 255, 0}));
    EXPECT_EQ(drawnColour(1), kColours[1]);
}

// The first screen's pages (read first) start with the shared ones; one the first frame neither
// wants nor draws is not held decoded, and is read from its file when it is drawn at last.
TEST_F(AtlasPages, PagesReadFirstStartAheadAndGoUnlessTheFirstFrameWantsThem) {
    doc["readFirst"] = {2, 3};
    dir.write("atlas.json", doc.dump());
    std::string error;
    atlas = SpriteAtlas::load(dir.path(), error);
    ASSERT_TRUE(atlas) << error;
    engine::ThreadTasks threads([] { SDL_TLSCleanup(); });
    sdl::PageDecodes started = sdl::decodeSharedPages(*atlas, threads);
    ASSERT_EQ(started.size(), 4u);
    EXPECT_EQ(
        (std::vector<bool>{started[0].valid(), started[1].valid(), started[2].valid(), started[3].valid()}),
        (std::vector<bool>{true, false, true, true}));
    ASSERT_TRUE(renderer->loadAtlas(*atlas, error, std::move(started))) << error;
    frame({0, 2});
    EXPECT_EQ(loaded(), (std::vector<int>{0, 2}));
    EXPECT_EQ(drawnColour(2), kColours[2]);
    EXPECT_FALSE(renderer->atlasPages().readingAhead(3));
    frame({3});
    EXPECT_EQ(drawnColour(3), kColours[3]);

    // The window reads only those ahead: its title is on pages read first, and the shared page
    // (the menus) is read from its file when first drawn.
    started = sdl::decodeSharedPages(*atlas, threads, true, 1, sdl::SharedPages::WhenDrawn);
    EXPECT_EQ(
        (std::vector<bool>{started[0].valid(), started[1].valid(), started[2].valid(), started[3].valid()}),
        (std::vector<bool>{false, false, true, true}));
    ASSERT_TRUE(renderer->loadAtlas(*atlas, error, std::move(started))) << error;
    frame({2});
    EXPECT_EQ(loaded(), (std::vector<int>{2}));
    frame({0, 2});
    EXPECT_EQ(drawnColour(0), kColours[0]);
}

// A shared page shrunk while it was read ahead (for the window's size as foreseen) is taken when it
// is as sharp as the output wants, and read again when it is coarser; a whole one is shrunk as it
// goes onto its texture. The output here is the room's size and the atlas twice it: half sharp.
// (Read with straight colours: this renderer does not blend premultiplied ones.)
TEST_F(AtlasPages, SharedPagesShrunkAheadAreReadAgainWhenTheOutputWantsThemSharper) {
    engine::ThreadTasks threads([] { SDL_TLSCleanup(); });
    struct Case {
        bool shrinkToOutput;
        double readAhead, loaded;
    };
    for (const Case c :
         {Case{true, 0.5, 0.5}, Case{true, 0.25, 0.5}, Case{true, 1, 0.5}, Case{false, 0.5, 1}}) {
        renderer = std::make_unique<Renderer>(sdlRenderer, fonts);
        renderer->shrinkPagesToOutput(c.shrinkToOutput);
        std::string error;
        ASSERT_TRUE(
            renderer->loadAtlas(*atlas, error, sdl::decodeSharedPages(*atlas, threads, false, c.readAhead)))
            << error;
        frame({0});
        EXPECT_EQ(renderer->atlasPages().texelsOf(0), c.loaded) << "read ahead at " << c.readAhead;
        EXPECT_EQ(drawnColour(0), kColours[0]);
    }
}

// An output at the room's size wants half of a page at scale 2, and all of a page at scale 1.
TEST_F(AtlasPages, APageAtACoarserScaleIsWantedSharperToTheSameEnd) {
    halvePageOne();
    engine::ThreadTasks threads([] { SDL_TLSCleanup(); });
    renderer->shrinkPagesToOutput(true);
    std::string error;
    ASSERT_TRUE(renderer->loadAtlas(*atlas, error, sdl::decodeSharedPages(*atlas, threads, false, 0.5)))
        << error;
    frame({0, 1, 2});
    EXPECT_EQ(renderer->atlasPages().texelsOf(0), 0.5);
    EXPECT_EQ(renderer->atlasPages().texelsOf(1), 1);
    EXPECT_EQ(renderer->atlasPages().texelsOf(2), 0.5);
    for (int p : {0, 1, 2})
        EXPECT_EQ(drawnColour(p), kColours[p]) << "page " << p;
}

TEST(AtlasResolution, TheOutputsScaleOverTheAtlasInEighthsAtMostWhole) {
    struct Case {
        double scale, atlasScale, texels;
    };
    for (const Case c : {Case{1.25, 2, 0.625}, Case{1, 2, 0.5}, Case{1.3, 2, 0.75}, Case{2, 2, 1},
                         Case{3, 2, 1}, Case{0.1, 2, 0.125}, Case{0, 2, 1}, Case{1, 0, 1}})
        EXPECT_EQ(sdl::AtlasTextures::resolutionFor(c.scale, c.atlasScale), c.texels)
            << c.scale << " over " << c.atlasScale;
}

} // namespace
