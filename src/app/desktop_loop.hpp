#pragma once
#include "app/options.hpp"

namespace app {
// Opens the window and plays until the game ends or the window closes. Returns the exit code.
int runDesktop(const Options& opts, const char* argv0);
}
