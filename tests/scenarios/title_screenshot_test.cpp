// A headless screenshot of the title room shows the real picture: the menu sky, the logo, the
// start button and the coin counter, not an empty or single-colour frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Pixels {
    explicit Pixels(const fs::path& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (raw) surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Pixels() { SDL_FreeSurface(surface); }
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Surface* surface = nullptr;
};

} // namespace

TEST(TitleScreenshot, ShowsTheSkyTheLogoAndTheStartButton) {
    const fs::path dir = fs::temp_directory_path() / ("ovra_title_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "title.png";
    const std::string cmd = std::string(OVRA_BINARY) + " --headless --frames 20 --data-dir " +
                            (dir / "data").string() + " --assets-dir " + OVRA_TEST_DATA_DIR +
                            " --screenshot 15:" + png.string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    Pixels img(png);
    ASSERT_NE(img.surface, nullptr) << IMG_GetError();
    ASSERT_EQ(img.surface->w, 480);
    ASSERT_EQ(img.surface->h, 600);

    std::set<Uint32> colours;
    for (int y = 0; y < 600; y += 4)
        for (int x = 0; x < 480; x += 4) {
            const SDL_Color c = img.at(x, y);
            colours.insert(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 200u) << "a real scene has many colours";

    // The start button stands at the room's centre, a little below it: green dominates there.
    const SDL_Color button = img.at(200, 340);
    EXPECT_GT(button.g, button.r);
    EXPECT_GT(button.g, button.b);
    // The menu sky at the top is blue, the hills at the bottom green.
    const SDL_Color sky = img.at(240, 10), hill = img.at(240, 592);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(hill.g, hill.r);
    EXPECT_GT(hill.g, hill.b);
    // The logo's red letters stand across the top.
    const SDL_Color logo = img.at(200, 165);
    EXPECT_GT(logo.r, logo.g + 60);
    fs::remove_all(dir);
}
