// Pictures of the end-of-run screens as the player sees them, at 1× and 2×: the game over panel,
// the level completed panel after its count, and the continue window. Each must show its board
// where its panel stands, not an empty or broken frame. OVRA_KEEP_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/screenshot_renderer.hpp"
#include "run/run_outcome.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "screens/panels/o_continue.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "screens/panels/panel_fixture.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace fs = std::filesystem;
using namespace game;
using panel_support::PanelFixture;
using panel_support::R;

namespace {

struct Picture {
    explicit Picture(const fs::path& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (raw) surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Picture() { SDL_FreeSurface(surface); }
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Surface* surface = nullptr;
};

// Renders the last frame at `scale` and gives its picture's path.
fs::path shoot(PanelFixture& f, const std::string& name, int scale) {
    const char* keep = std::getenv("OVRA_KEEP_SHOTS");
    const fs::path dir = keep ? fs::path(keep) : f.dir.path();
    fs::create_directories(dir);
    const fs::path png = dir / (name + "_" + std::to_string(scale) + "x.png");
    std::string error;
    engine::sdl::ScreenshotRenderer renderer(run_support::testAtlas(), scale);
    EXPECT_TRUE(renderer.draw(f.game->displayList(), 480, 600, 1.0, error) && renderer.save(png, error))
        << error;
    return png;
}

// The panel board's blue (the level end panels) or purple (the continue window) at a room point.
void expectBoard(const fs::path& png, int scale, int x, int y, bool purple) {
    Picture pic(png);
    ASSERT_NE(pic.surface, nullptr) << IMG_GetError();
    ASSERT_EQ(pic.surface->w, 480 * scale);
    const SDL_Color c = pic.at(x * scale, y * scale);
    EXPECT_GT(c.b, c.g) << "the board at (" << x << ", " << y << ")";
    if (purple)
        EXPECT_GT(c.r, c.g);
    else
        EXPECT_GT(c.b, c.r);
}

} // namespace

TEST(PanelScreenshots, GameOverPanel) {
    PanelFixture f;
    f.ready(2, 1);
    runVars(f.g())._score = 48;
    runVars(f.g()).coinsCollected = 7;
    f.birdHit();
    f.frames(2 * R);
    const o_gameOver& p = *f.game->first<o_gameOver>();
    for (int scale : {1, 2})
        expectBoard(shoot(f, "game_over", scale), scale, static_cast<int>(p.x + 115),
                    static_cast<int>(p.y + 205), false);
}

TEST(PanelScreenshots, LevelCompletedPanel) {
    PanelFixture f;
    f.ready(1, 1);
    runVars(f.g())._score = 64;
    runVars(f.g()).coinsCollected = 9;
    runVars(f.g()).totalCoins = 12;
    levelCompleted(*f.game);
    f.frames(2 * R + 3 * 9 + 5);
    const o_LevelCompleted& p = *f.game->first<o_LevelCompleted>();
    ASSERT_EQ(p.buttonsEnabled, 1);
    for (int scale : {1, 2})
        expectBoard(shoot(f, "level_completed", scale), scale, static_cast<int>(p.x + 115),
                    static_cast<int>(p.y + 205), false);
}

TEST(PanelScreenshots, ContinueWindow) {
    PanelFixture f;
    f.ready(3);
    startUpVars(f.g()).numCoins = 25;
    f.birdHit();
    f.frames(45);
    const o_continue& w = *f.game->first<o_continue>();
    for (int scale : {1, 2})
        expectBoard(shoot(f, "continue", scale), scale, static_cast<int>(w.x + 200),
                    static_cast<int>(w.y + 80), true);
}
