#pragma once
#include <cstdint>

#include "app/options.hpp"
#include "engine/display_list.hpp"
#include "engine/input.hpp"

namespace game {
class Game;
}

namespace app {

// One picture shown in the window, for a watcher.
struct PresentedFrame {
    int presents = 0;                           // pictures shown so far, this one included
    int atlasPagesLoaded = 0;                   // atlas pages that are textures by now
    const engine::DisplayList* frame = nullptr; // the logic frame drawn
    std::int64_t logicFrame = 0;                // its number
    double stepFraction = 1;                    // the moment drawn (see engine::atMoment)
};

// Looks on as the window's frames are shown. The benchmarks (bench/) install one to time the
// first frames, to measure motion and to leave after a while; the game itself runs without.
class DesktopWatcher {
public:
    virtual ~DesktopWatcher() = default;
    virtual void presented(const PresentedFrame& shown) = 0;
    // Asked after each turn of the loop; false ends the session there, as closing the window does
    // but without the game's end events.
    virtual bool keepGoing() = 0;
    // Before each logic step, with the step's input so far (a benchmark's autopilot adds to it).
    virtual void beforeStep(game::Game& /*game*/, engine::FrameInput& /*input*/) {}
};

// Opens the window and plays until the game ends or the window closes. Returns the exit code.
// Smooth motion follows the player's preferences (read every turn, so the settings screen's
// switch takes at once) unless --no-smooth turned it off for this run.
int runDesktop(const Options& opts, const char* argv0, DesktopWatcher* watcher = nullptr);

} // namespace app
