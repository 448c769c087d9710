#pragma once
#include <functional>

#include "app/options.hpp"
#include "engine/input.hpp"
#include "startup/game.hpp"

namespace app {

// Plays in the player's place: called before each frame with the input read from the timeline
// for that frame, it may add its own touches and keys.
using Autopilot = std::function<void(game::Game&, engine::FrameInput&)>;

// The autopilot --autoplay uses; empty while the game has none.
Autopilot builtInAutopilot();

// Runs the game with no window for --frames frames, driven by --input, writing --trace,
// --state-at dumps (stdout) and --screenshot PNGs. Returns the exit code (2 for bad input).
int runHeadless(const Options& opts, const char* argv0);
int runHeadless(const Options& opts, const char* argv0, const Autopilot& autopilot);

} // namespace app
