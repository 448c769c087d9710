#pragma once
// The command line of the one executable: a window by default, the headless runner with
// --headless, the save inspector with --print-save.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services.hpp"

namespace app {

// Frames a headless session runs without --frames.
constexpr long kDefaultFrames = 600;

struct Options {
    bool headless = false;
    bool printSave = false;
    bool autoplay = false;
    bool help = false;
    bool version = false;
    std::optional<long> frames;        // headless: frames to run (default 600)
    std::optional<int> watch;          // headless: the level whose stored best run is watched
    std::optional<std::uint64_t> seed; // default: a fixed seed headless, a time-based one in a window
    std::string dataDir;               // settings folder; "" = $XDG_DATA_HOME/ovra-balloon
    std::string assetsDir;             // generated data (atlas, audio); "" = found next to the binary
    engine::Platform platform = engine::Platform::Desktop;
    std::optional<bool> network; // default: off headless, on in a window
    std::string inputFile, recordFile, traceFile;
    std::vector<long> stateAt;
    std::vector<std::pair<long, std::string>> screenshots; // frame, PNG path
    int screenshotScale = 1;                               // output pixels per room pixel
    bool debugOverlay = false;
    std::optional<bool> fullscreen; // --fullscreen / --windowed: this run only, over the preferences
    // Window: positions drawn between logic steps at the display's rate when the preferences ask
    // for it; --no-smooth: one picture per step this run, whatever they say.
    bool smoothMotion = true;
    // --no-sprites: run without the atlas. Otherwise an atlas that cannot be read stops the game.
    bool sprites = true;
};

// Parses argv. Returns false with a message in `error` for an unknown option or a bad value, and
// headless for a --state-at or --screenshot frame after the last frame run.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
std::string usage();

// The settings folder: the option, else $XDG_DATA_HOME/ovra-balloon, else ~/.local/share/ovra-balloon.
std::string resolveDataDir(const Options& o);
// The generated runtime data: the option, else $OVRA_ASSETS, else data/ beside the executable,
// else ../share/ovra-balloon beside it (an installed prefix, wherever it was moved), else — for a
// binary of the build tree only — the build tree's data folder.
std::string resolveAssetsDir(const Options& o, const char* argv0);

} // namespace app
