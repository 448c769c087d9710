/*
 * Answers the game's requests to the desktop: whether a network route exists, handing addresses to
 * an opener process, message boxes, and the window's size and fullscreen state through SDL. Two
 * remembered sizes steer the window: the one the game last gave it, which shows whether the player
 * has resized it since, and the one to return to from fullscreen. setWindow() has to come before
 * the sizing and fullscreen calls, which change no window without it. Each started opener is
 * waited for on a detached thread that shares only the opener count.
 */
#include "engine/sdl/desktop_services.hpp"

#include "engine/sdl/letterbox.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine::sdl {

DesktopServices::DesktopServices(std::string opener) : opener_(std::move(opener)) {}

DesktopServices::~DesktopServices() = default; // openers still running are waited for by their threads

bool DesktopServices::hasDefaultRoute(const std::string& table) {
    std::istringstream in(table);
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string iface, dest, gateway;
        unsigned long flags = 0;
        // Only the flags are parsed as a number, in hex; a row too short to have them is skipped.
        // A row "eth0 00000000 0102A8C0 0003" gives flags 3, whose lowest bit is set, so it counts
        // as a default route that is up.
        if (!(f >> iface >> dest >> gateway >> std::hex >> flags)) continue;
        constexpr unsigned long kRouteUp = 0x1;
        if (dest == "00000000" && (flags & kRouteUp)) return true;
    }
    return false;
}

bool DesktopServices::networkAvailable() const {
    if (forced_) return *forced_;
    std::ifstream in("/proc/net/route");
    if (!in) return true; // no routing table to read: assume online and let the services fail
    std::ostringstream s;
    s << in.rdbuf();
    return hasDefaultRoute(s.str());
}

bool DesktopServices::openable(std::string_view url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme.size() == url.size()) return false;
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (scheme == "mailto") return !rest.empty();
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.substr(0, 2) == "//";
}

// The address goes to the opener as one argument of its own: no shell ever reads it.
void DesktopServices::openUrl(std::string_view url) {
    if (!openable(url)) {
        std::fprintf(stderr, "ovra-balloon: not opening '%.*s'\n", static_cast<int>(url.size()), url.data());
        return;
    }
    std::string arg(url);
    char* argv[] = {opener_.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "ovra-balloon: cannot start %s\n", opener_.c_str());
        return;
    }
    {
        // Counted before the thread exists, so its decrement cannot come first and
        // waitForOpeners() cannot miss this opener.
        const std::lock_guard lock(openers_->mutex);
        ++openers_->running;
    }
    // The thread holds its own reference to the count and never touches `this`, so it may outlive
    // the services object.
    std::thread([pid, openers = openers_] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::lock_guard lock(openers->mutex);
        --openers->running;
        openers->ended.notify_all();
    }).detach();
}

void DesktopServices::waitForOpeners() {
    std::unique_lock lock(openers_->mutex);
    openers_->ended.wait(lock, [this] { return openers_->running == 0; });
}

void DesktopServices::messageBox(std::string_view text) {
    const std::string t(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Ovra Balloon", t.c_str(), window_) != 0)
        std::fprintf(stderr, "ovra-balloon: %s\n", t.c_str());
}

void DesktopServices::setWindow(SDL_Window* w, bool playerSized) {
    window_ = w;
    // No real window size equals -1, so setGameSize() leaves a player-sized window alone.
    givenW_ = givenH_ = -1;
    if (w) SDL_GetWindowSize(w, &windowedW_, &windowedH_);
    if (w && !playerSized) givenW_ = windowedW_, givenH_ = windowedH_;
}

void DesktopServices::setGameSize(int width, int height) {
    if (!window_ || fullscreen() || width <= 0 || height <= 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != givenW_ || h != givenH_) return; // resized by the player since: theirs to keep
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0)
        usable = SDL_Rect{0, 0, 1280, 1024};
    int fitW = 0, fitH = 0;
    // Each side grows separately: a fit of 700 × 900 for an 800 × 600 window asks for 800 × 900.
    initialWindowSize(usable.w, usable.h, width, height, fitW, fitH);
    // Growing only: a window the game sized for a larger drawing keeps that size.
    if (fitW > w || fitH > h) SDL_SetWindowSize(window_, std::max(w, fitW), std::max(h, fitH));
    // Kept as SDL reports it, not as requested, because the next call compares it with SDL's
    // report.
    SDL_GetWindowSize(window_, &givenW_, &givenH_);
}

bool DesktopServices::fullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so either mode counts.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopServices::setFullscreen(bool on) {
    chosen_ = true;
    switchFullscreen(on);
}

void DesktopServices::openFullscreen() {
    switchFullscreen(true);
}

void DesktopServices::switchFullscreen(bool on) {
    // Repeating "on" must stop here, or the screen's size would overwrite the windowed size.
    if (!window_ || on == fullscreen()) return;
    if (on) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager to put it back, the window would keep the screen's size.
    if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

void DesktopServices::windowedSize(int& w, int& h) const {
    if (!window_ || fullscreen()) {
        w = windowedW_, h = windowedH_;
        return;
    }
    SDL_GetWindowSize(window_, &w, &h);
}

} // namespace engine::sdl
