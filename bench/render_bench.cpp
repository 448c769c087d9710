// Frames per second of drawing a busy frame: 300 sprites, 40 lines of text and a few dozen
// shapes, through the game's renderer into an offscreen target. With a display (e.g. under
// Xvfb) the accelerated renderer draws into a texture; without one, only SDL's software
// renderer is measured.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/ttf_fonts.hpp"

using namespace engine;

namespace {

// The generated atlas when it has been built, else a page of coloured squares made here.
struct BenchAtlas {
    // A missing index and a failed load both leave loaded null and fall through to the squares, so
    // the benchmark runs without built assets.
    BenchAtlas() {
        std::string error;
        if (std::filesystem::exists(std::filesystem::path(OVRA_TEST_DATA_DIR) / "atlas.json"))
            loaded = SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
        if (loaded) {
            // rfind from position 0 can match only at the start, so this is a prefix test that
            // keeps backgrounds out of the 300 scattered sprites.
            for (const auto& [name, info] : loaded->all())
                (name.rfind("bg_", 0) == 0 ? backgrounds : sprites).push_back(&info);
            if (Sprite s = loaded->find("spr_font_game_small"))
                spriteFont =
                    Font::fromStrip(s, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz.,:!?");
            return;
        }
        // Sixteen cells of 64 px fill a 256 px page four to a row: square 6 sits at x 128, y 64.
        // Each is 32 units wide, so it has two page pixels to a unit.
        for (int i = 0; i < 16; ++i) {
            SpriteInfo info;
            info.name = "spr_" + std::to_string(i);
            info.width = info.height = 32, info.originX = info.originY = 16;
            info.frames.push_back({0, (i % 4) * 64, (i / 4) * 64, 64, 64, 0, 32});
            own.add(info);
        }
        // The pointers are taken in a second pass, once nothing more is added to own.
        for (const auto& [name, info] : own.all())
            sprites.push_back(&info);
    }
    // The generated atlas's pages load as the game's do, when first drawn from; the page of
    // squares is handed over at once.
    void attach(sdl::Renderer& renderer) const {
        std::string error;
        if (loaded) {
            renderer.loadAtlas(*loaded, error);
            return;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        for (int i = 0; i < 16; ++i) {
            // Each square is inset by 4 px, leaving a clear margin between neighbours: square 5
            // covers 68 to 123 both ways.
            SDL_Rect r{(i % 4) * 64 + 4, (i / 4) * 64 + 4, 56, 56};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(40 + i * 13), Uint8(200 - i * 9), 128, 255));
        }
        renderer.uploadAtlas({s}, error);
    }
    std::shared_ptr<SpriteAtlas> loaded;
    SpriteAtlas own;
    // These point at entries held by loaded or own, which must stay unchanged while a display list
    // uses them.
    std::vector<Sprite> sprites, backgrounds;
    std::unique_ptr<Font> spriteFont;
};

// Records the frame once, with no randomness, so every pass draws the same commands. The atlas
// must hold at least one sprite that is not a background.
DisplayList busyFrame(const BenchAtlas& atlas, FontMetrics& metrics, const Font& drawn, const Font& bold) {
    DisplayList list;
    DrawState state;
    Draw d(list, state, metrics);
    list.clearColor = {90, 160, 220};
    if (!atlas.backgrounds.empty()) d.sprite(atlas.backgrounds.front(), 0, 0, 0);
    for (int i = 0; i < 300; ++i) {
        const Sprite s = atlas.sprites[static_cast<std::size_t>(i) % atlas.sprites.size()];
        // The strides 37 and 53 share no factor with 480 and 600, which scatters the sprites.
        // Sprite 13 lands at x 1, y 89, with scale 1.25, angle 55 and full alpha.
        d.spriteExt(s, i, (i * 37) % 480, (i * 53) % 600, 1 + (i % 3) * 0.25, 1, (i % 8) * 11.0,
                    colors::white, 0.5 + (i % 2) * 0.5);
    }
    d.setHalign(HAlign::Center);
    for (int i = 0; i < 40; ++i) {
        const Font* f = i % 3 == 0 && atlas.spriteFont ? atlas.spriteFont.get() : (i % 2 ? &drawn : &bold);
        d.setFont(f);
        d.setColor(i % 2 ? colors::white : colors::yellow);
        d.text(240, i * 15, "Score " + std::to_string(i * 7) + " Coins " + std::to_string(i));
    }
    for (int i = 0; i < 20; ++i) {
        d.setColor({Uint8(i * 12), 80, 160});
        d.setAlpha(0.6);
        d.rect(i * 24, 500, i * 24 + 20, 520, i % 2 == 0);
        d.circle(i * 24 + 10, 540, 9, i % 2 == 1);
        d.roundRect(i * 24, 560, i * 24 + 22, 590, 6, false);
        d.line(i * 24, 595, i * 24 + 20, 598, 2);
    }
    return list;
}

// The renderer is declared after the fonts it refers to, so it goes first. Callers destroy r only
// after this returns.
void renderLoop(benchmark::State& state, SDL_Renderer* r, int w, int h) {
    BenchAtlas atlas;
    sdl::TtfFonts fonts;
    sdl::Renderer renderer(r, fonts);
    atlas.attach(renderer);
    auto drawn = Font::drawn(0, "DejaVu Sans", false, 16);
    auto bold = Font::drawn(1, "DejaVu Sans", true, 22);
    const DisplayList frame = busyFrame(atlas, fonts, *drawn, *bold);
    Uint32 pixel = 0;
    // Set-up above is untimed, but pages of the generated atlas load when first drawn from, so
    // that cost falls inside the loop.
    for (auto _ : state) {
        renderer.render(frame, w, h, 480, 600);
        SDL_Rect one{0, 0, 1, 1};
        // Reading a pixel back waits until the frame is really drawn.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
    benchmark::DoNotOptimize(pixel);
    // A rate counter is divided by the elapsed time: 200 passes in 2 s give 100.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderSoftware(benchmark::State& state) {
    // Multiplying first keeps the integer division exact: 960 gives 1200.
    const int w = static_cast<int>(state.range(0)), h = w * 600 / 480;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    renderLoop(state, r, w, h);
    // The renderer draws into the surface, so it is destroyed before it.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}
BENCHMARK(BM_RenderSoftware)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderAccelerated(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 600 / 480;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    // Each step yields null if the one before failed, so testing target alone covers window,
    // renderer and texture.
    SDL_Texture* target =
        r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    if (!target) {
        state.SkipWithError("no accelerated renderer");
    } else {
        // Drawing and the pixel read-back both use the current target, so the hidden window's 64
        // px size does not matter.
        SDL_SetRenderTarget(r, target);
        renderLoop(state, r, w, h);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(info.name);
        SDL_SetRenderTarget(r, nullptr);
        SDL_DestroyTexture(target);
    }
    // Reached after a failure too, so whatever was created is released, renderer before window.
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RenderAccelerated)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
