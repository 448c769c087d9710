// The screenshot key: which pictures folder it writes into, and a PNG of the frame at the size
// it was drawn, never over an earlier one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/sdl/screen_notice.hpp"
#include "engine/sdl/screenshot_key.hpp"

namespace fs = std::filesystem;
using engine::sdl::picturesFolder;

// Each row gives the environment's folder, the home folder and the text of the desktop's settings,
// and they are tried in that order. An absolute environment value wins even when the settings name
// another folder. "relative" is passed over, and as that row's settings have no pictures line, the
// result falls back to Pictures under home. With no home, $HOME cannot be filled in and the path
// comes back empty.
TEST(ScreenshotKey, PicturesFolderFollowsTheDesktopsOwnSettings) {
    struct Row {
        const char* env;
        const char* home;
        const char* userDirs;
        const char* want;
    };
    const Row rows[] = {
        {"/srv/pics", "/home/p", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/pics/ovra-balloon"},
        {nullptr, "/home/p", "# made by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/p/Bilder/ovra-balloon"},
        {nullptr, "/home/p", "XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos/ovra-balloon"},
        {"relative", "/home/p", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/p/Pictures/ovra-balloon"},
        {nullptr, "/home/p", "", "/home/p/Pictures/ovra-balloon"},
        {nullptr, nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""},
    };
    for (const Row& r : rows) {
        // EXPECT_EQ lets the loop go on after a failure, so the trace tells which row went wrong.
        SCOPED_TRACE(r.want);
        EXPECT_EQ(picturesFolder(r.env, r.home, r.userDirs), fs::path(r.want));
    }
}

TEST(ScreenshotKey, WritesAPngOfTheDrawnSizeAndKeepsEarlierOnes) {
    // Neither of the two levels is made here, so the first save has to create both. The process id
    // keeps test runs going on at the same time apart.
    const fs::path dir = fs::temp_directory_path() / ("ovra_shot_" + std::to_string(::getpid())) / "shots";
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    // Red and blue are far apart (200 and 10), so a picture saved with its channels swapped fails
    // the check on red.
    SDL_SetRenderDrawColor(r, 200, 40, 10, 255);
    SDL_RenderClear(r);
    fs::path first, second;
    std::string error;
    ASSERT_TRUE(engine::sdl::saveScreenshot(r, dir, first, error)) << error;
    ASSERT_TRUE(engine::sdl::saveScreenshot(r, dir, second, error)) << error;
    EXPECT_NE(first, second);
    SDL_Surface* back = IMG_Load(first.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 320);
    EXPECT_EQ(back->h, 200);
    Uint8 red = 0, green = 0, blue = 0;
    // The loaded PNG may come in another pixel layout. Reading its first pixel as one Uint32 needs
    // 32 bits a pixel, hence the conversion.
    SDL_Surface* px = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_GetRGB(static_cast<Uint32*>(px->pixels)[0], px->format, &red, &green, &blue);
    EXPECT_EQ(red, 200);
    EXPECT_EQ(green, 40);
    SDL_FreeSurface(px);
    SDL_FreeSurface(back);
    // The renderer draws into target, so it goes before the surface does.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    // The parent goes, as dir is only the inner "shots" folder.
    fs::remove_all(dir.parent_path());
}

// A name that is taken (by a picture, or by a link, even one pointing nowhere) is passed over:
// nothing is written through a link planted at the next picture's name.
TEST(ScreenshotKey, TakenNamesAndLinksArePassedOver) {
    const fs::path dir = fs::temp_directory_path() / ("ovra_shot_links_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ovra-balloon-1.png") << "an older picture";
    // fs::exists follows links and answers false for this one, so that check alone would take the
    // name as free.
    fs::create_symlink(dir / "planted", dir / "ovra-balloon-2.png"); // dangling
    // Writing through this link would replace picture 1, whose text is read back below.
    fs::create_symlink(dir / "ovra-balloon-1.png", dir / "ovra-balloon-3.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    fs::path saved;
    std::string error;
    ASSERT_TRUE(engine::sdl::saveScreenshot(r, dir, saved, error)) << error;
    // 1 is a file, 2 and 3 are links, so 4 is the first free name.
    EXPECT_EQ(saved, dir / "ovra-balloon-4.png");
    EXPECT_FALSE(fs::exists(dir / "planted")) << "the dangling link was not written through";
    std::ifstream older(dir / "ovra-balloon-1.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older picture");
    SDL_Surface* back = IMG_Load(saved.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 16);
    SDL_FreeSurface(back);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}

// The notice over the game: the line in a band near the room's bottom while it lasts, then gone,
// and the window told once to draw again.
TEST(ScreenshotKey, TheNoticeShowsItsLineUntilItsTimeIsUp) {
    engine::sdl::ScreenNotice notice;
    engine::EstimatedFontMetrics metrics;
    EXPECT_TRUE(notice.overlay(metrics, 480, 600).cmds.empty());
    // The 100 is the time at which the notice ends, on the same clock as the values given to
    // expire.
    notice.show("Screenshot saved: ovra-balloon-3.png", 100);
    const engine::DisplayList& shown = notice.overlay(metrics, 480, 600);
    // The text is the second command, so it is drawn over the band.
    ASSERT_EQ(shown.cmds.size(), 2u);
    EXPECT_EQ(shown.cmds[1].kind, engine::DrawKind::Text);
    EXPECT_EQ(shown.cmds[1].text, "Screenshot saved: ovra-balloon-3.png");
    EXPECT_GT(shown.cmds[1].y, 500) << "near the bottom";
    // Only the call that ends the notice answers true: 99 is too early, 100 ends it, and at 101
    // there is nothing left to end.
    EXPECT_FALSE(notice.expire(99));
    EXPECT_TRUE(notice.expire(100));
    EXPECT_FALSE(notice.expire(101)) << "gone once";
    EXPECT_TRUE(notice.overlay(metrics, 480, 600).cmds.empty());
}
