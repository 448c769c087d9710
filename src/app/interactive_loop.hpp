#pragma once
// The loop a player plays in: the desktop's window, or the page's frame callback in a browser
// build. The build picks the file that defines it (interactive_desktop.cpp or browser_loop.cpp).
#include "app/options.hpp"

namespace app {

// Plays until the game ends (a window: or it closes) and returns the exit code. In a browser it
// hands the loop to the page and does not return while the page is open.
int runInteractive(const Options& opts, const char* argv0);

} // namespace app
