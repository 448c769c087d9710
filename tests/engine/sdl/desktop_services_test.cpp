// What the desktop does of the platform's services: which addresses it opens and how, and
// whether it counts as online.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include <SDL.h>

#include "engine/sdl/desktop_services.hpp"

using engine::sdl::DesktopServices;

namespace {

TEST(DesktopServices, OnlyWebAndMailAddressesAreOpened) {
    const std::pair<const char*, bool> table[] = {
        {"https://example.org/game", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"-e rm", false},
        {"https:", false},
        {"mailto:", false},
        {"", false},
        {"ftp://example.org", false},
    };
    for (auto [url, ok] : table)
        EXPECT_EQ(DesktopServices::openable(url), ok) << url;
}

TEST(DesktopServices, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    const auto dir = std::filesystem::temp_directory_path() / "ovra_opener_test";
    std::filesystem::create_directories(dir);
    const auto opener = dir / "opener";
    const auto out = dir / "args";
    std::filesystem::remove(out);
    {
        std::ofstream s(opener);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    chmod(opener.c_str(), 0755);
    const std::string url = "https://example.org/?q=a;b&c=$(touch " + (dir / "pwned").string() + ")`id`";
    DesktopServices services(opener.string());
    services.openUrl(url);
    services.openUrl("file:///etc/passwd"); // refused: no second run of the opener
    services.waitForOpeners();
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned")); // no shell ever read the address
    std::filesystem::remove_all(dir);
}

// A finished opener is reaped at once, with no further link to open: no zombie is left.
TEST(DesktopServices, AFinishedOpenerLeavesNoZombie) {
    DesktopServices services("true");
    services.openUrl("https://example.org/");
    // Looked at without reaping it: the opener runs, ends, and is gone, all without the services
    // being called again.
    bool gone = false;
    for (int i = 0; i < 400 && !gone; ++i) {
        siginfo_t info{};
        gone = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(gone) << "the finished opener stays a zombie";
    services.waitForOpeners();
}

TEST(DesktopServices, OnlineMeansADefaultRouteThatIsUp) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    EXPECT_TRUE(
        DesktopServices::hasDefaultRoute(header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n"));
    EXPECT_FALSE(
        DesktopServices::hasDefaultRoute(header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n"));
    EXPECT_FALSE(
        DesktopServices::hasDefaultRoute(header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\n"));
    EXPECT_FALSE(DesktopServices::hasDefaultRoute(header));
    DesktopServices forced;
    forced.forceNetwork(false);
    EXPECT_FALSE(forced.networkAvailable());
    forced.forceNetwork(true);
    EXPECT_TRUE(forced.networkAvailable());
}

} // namespace

// The game's drawing size never shrinks or moves a window the player sized; fullscreen keeps the
// windowed size to go back to. (SDL's offscreen video driver gives windows without a display.)
TEST(DesktopServices, TheGameSizeLeavesAPlayersWindowAloneAndFullscreenKeepsTheWindowedSize) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* win = SDL_CreateWindow("test", 10, 20, 600, 750, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(win, nullptr) << SDL_GetError();
    auto size = [win] {
        int w = 0, h = 0;
        SDL_GetWindowSize(win, &w, &h);
        return std::pair{w, h};
    };
    {
        DesktopServices services;
        services.setWindow(win);
        services.setGameSize(480, 600); // the game's own window already fits
        EXPECT_EQ(size(), (std::pair{600, 750}));
        SDL_SetWindowSize(win, 300, 375); // the player makes it small
        services.setGameSize(480, 600);
        EXPECT_EQ(size(), (std::pair{300, 375})) << "a player's size is kept";
        int x = 0, y = 0;
        SDL_GetWindowPosition(win, &x, &y);
        EXPECT_EQ((std::pair{x, y}), (std::pair{10, 20})) << "and the window does not move";

        services.setFullscreen(true);
        if (services.fullscreen()) {
            int w = 0, h = 0;
            services.windowedSize(w, h);
            EXPECT_EQ((std::pair{w, h}), (std::pair{300, 375}));
            services.setGameSize(480, 600);
            services.setFullscreen(false);
            EXPECT_FALSE(services.fullscreen());
            EXPECT_EQ(size(), (std::pair{300, 375})) << "back to the windowed size";
        }
        // A window that opened at the size the player left it last time is the player's too.
        DesktopServices again;
        SDL_SetWindowSize(win, 200, 250);
        again.setWindow(win, true);
        again.setGameSize(480, 600);
        EXPECT_EQ(size(), (std::pair{200, 250}));
        services.setWindow(nullptr);
        again.setWindow(nullptr);
    }
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
