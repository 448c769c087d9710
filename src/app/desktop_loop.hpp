#pragma once
#include "app/options.hpp"

namespace app {

// Looks on as the window's frames are shown. The start-up benchmark (bench/) installs one to time
// the first frames and to leave after a while; the game itself runs without.
class DesktopWatcher {
public:
    virtual ~DesktopWatcher() = default;
    // After each frame shown: how many have been shown so far (from 1), and how many atlas pages
    // are textures by now.
    virtual void presented(int presents, int atlasPagesLoaded) = 0;
    // Asked after each frame shown; false ends the session there, as closing the window does
    // but without the game's end events.
    virtual bool keepGoing() = 0;
};

// Opens the window and plays until the game ends or the window closes. Returns the exit code.
int runDesktop(const Options& opts, const char* argv0, DesktopWatcher* watcher = nullptr);

} // namespace app
