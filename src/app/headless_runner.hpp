#pragma once
#include "app/options.hpp"

namespace app {
// Runs the game with no window for --frames frames, driven by --input, writing --trace,
// --state-at dumps (stdout) and --screenshot PNGs. Returns the exit code (2 for bad input).
int runHeadless(const Options& opts, const char* argv0);
}
