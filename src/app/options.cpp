/*
 * Turns the command line into an Options and works out the two folders a run needs from those
 * options, the environment and the executable's place. parseOptions walks argv once, left to
 * right, writes each option straight into the caller's Options and stops at the first bad one with
 * a message. The check that depends on several options waits until the walk is over, so their
 * order on the command line does not matter. The two resolve functions take an Options already
 * parsed and try their sources in turn; the first that answers wins.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/base_dirs.hpp"

namespace app {

namespace {

// A whole number of plain digits, the whole text and nothing else: no sign, no spaces.
template <class T> bool parseWhole(std::string_view s, T& out) {
    // from_chars accepts a leading minus for signed types, so "-5" has to be turned away here. The
    // empty test comes first because front() needs a character.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    // "12x" stops at the x, so `end` falls short of the text's end and the result is false, though
    // `out` already holds 12. A number too big for T sets `ec` and leaves `out` as it was. Callers
    // use `out` only after true.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseLong(std::string_view s, long& out) {
    return parseWhole(s, out);
}

// Frames asked for after the last frame run would silently never come.
bool framesWithinTheRun(const Options& o, std::string& error) {
    // The default counts as a limit too: --state-at 700 without --frames is refused, since 700 >
    // 600, while frame 600 itself passes.
    const long last = o.frames.value_or(kDefaultFrames);
    // Returns false in every case, so a check can set the message and leave in one statement.
    const auto beyond = [&](const char* option, long f) {
        error = std::string(option) + " frame " + std::to_string(f) + " is beyond the last frame run, " +
                std::to_string(last) + " (--frames)";
        return false;
    };
    for (const long f : o.stateAt)
        if (f > last) return beyond("--state-at", f);
    for (const auto& [f, path] : o.screenshots)
        if (f > last) return beyond("--screenshot", f);
    return true;
}

} // namespace

// The numbers in this text are written by hand: 600 frames, levels 1 to 5, scales 1 to 4. They
// have to change together with kDefaultFrames and the range checks in parseOptions.
std::string usage() {
    return "usage: ovra-balloon [--headless] [--frames N] [--seed S] [--data-dir DIR] [--assets-dir DIR]\n"
           "                    [--platform desktop|android|ios|winphone] [--network on|off]\n"
           "                    [--input FILE] [--record FILE] [--trace FILE] [--state-at F[,F...]]\n"
           "                    [--screenshot F:PATH]... [--screenshot-scale N] [--autoplay] "
           "[--debug-overlay]\n"
           "                    [--watch LEVEL]\n"
           "                    [--no-smooth] [--no-sprites] [--fullscreen | --windowed]\n"
           "                    [--print-save] [--version] [--help]\n"
           "  --headless         run without a window (for tests, traces and screenshots)\n"
           "  --frames N         headless: number of frames to run (default 600)\n"
           "  --seed S           seed of the game's random generator\n"
           "  --data-dir DIR     folder of the settings file (default $XDG_DATA_HOME/ovra-balloon)\n"
           "  --assets-dir DIR   folder of the built atlas and audio (default: found next to the binary);\n"
           "                     without its atlas the game does not start, unless --no-sprites\n"
           "  --no-sprites       run without the atlas: nothing drawn from it, no contact masks\n"
           "  --platform P       pretend to be this platform (services are recorded, not real)\n"
           "  --network on|off   whether the platform reports a network connection\n"
           "  --input FILE       input timeline, one event a line: 'FRAME touch-down X Y',\n"
           "                     'FRAME touch-up X Y', 'FRAME touch-move X Y', 'FRAME key-down KEY',\n"
           "                     'FRAME key-up KEY', 'FRAME suspend', 'FRAME pad-down BUTTON',\n"
           "                     'FRAME pad-up BUTTON', 'FRAME pad-removed'\n"
           "  --record FILE      write this session's input as a timeline (with its seed)\n"
           "  --trace FILE       write every happening as JSON Lines\n"
           "  --state-at F,...   print the whole game state as one JSON line at those frames\n"
           "  --screenshot F:P   render frame F to the PNG file P\n"
           "  --screenshot-scale N  screenshots at N output pixels per room pixel (1 to 4, default 1)\n"
           "  --autoplay         let the autopilot play (in the window too, for watching)\n"
           "  --watch LEVEL      headless: from the title, watch the stored best run of level LEVEL\n"
           "                     (1 to 5) as the leaderboard's Watch does; it says how the replay ended\n"
           "  --debug-overlay    draw bounding boxes, frame counter and instance counts\n"
           "  --fullscreen       fill the screen this time, whatever the preferences say (they keep\n"
           "                     their choice unless the player switches, with F11 or the settings)\n"
           "  --windowed         play in a window this time, whatever the preferences say (the same)\n"
           "  --no-smooth        window: one picture per logic step instead of smooth motion at the\n"
           "                     display's rate\n"
           "  --print-save       print the decoded settings file as JSON and exit\n";
}

// On failure `o` keeps whatever was set before the bad option, so a caller must not play with it.
// A repeated option overwrites its earlier value, except --state-at and --screenshot, which add to
// their lists. --help and --version do not end the walk: a bad option after them still fails.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option itself. The argument is taken as it stands, even when it begins
        // with dashes. The view points into argv; what is kept in Options is copied out of it.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value (--help lists the options)";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--print-save")
            o.printSave = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--debug-overlay")
            o.debugOverlay = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--windowed")
            o.fullscreen = false;
        else if (a == "--no-smooth")
            o.smoothMotion = false;
        else if (a == "--no-sprites")
            o.sprites = false;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--frames") {
            long n;
            if (!value(v)) return false;
            // The comma operator sets the message first and then yields false as the returned
            // value; the checks below use the same form.
            if (!parseLong(v, n)) return error = "--frames needs a whole number", false;
            o.frames = n;
        } else if (a == "--watch") {
            if (!value(v)) return false;
            int level = 0;
            // The parse goes first, so the range is tested only on a number that was really read.
            if (!parseWhole(v, level) || level < 1 || level > 5)
                return error = "--watch needs a level number from 1 to 5", false;
            o.watch = level;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Unsigned 64 bits, so the full range fits: 18446744073709551615 is taken and one more
            // overflows and is refused. Seed 0 is a real seed, distinct from no seed given,
            // because the field is optional.
            std::uint64_t n = 0;
            if (!parseWhole(v, n))
                return error = "--seed needs a whole number from 0 to 18446744073709551615", false;
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--assets-dir") {
            if (!value(v)) return false;
            o.assetsDir = v;
        } else if (a == "--platform") {
            if (!value(v)) return false;
            if (!engine::platformFromName(v, o.platform))
                return error = "--platform must be desktop, android, ios or winphone", false;
        } else if (a == "--network") {
            if (!value(v)) return false;
            if (v == "on")
                o.network = true;
            else if (v == "off")
                o.network = false;
            else
                return error = "--network must be on or off", false;
        } else if (a == "--input") {
            if (!value(v)) return false;
            o.inputFile = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            o.recordFile = v;
        } else if (a == "--trace") {
            if (!value(v)) return false;
            o.traceFile = v;
        } else if (a == "--state-at") {
            if (!value(v)) return false;
            // The braces matter: with round brackets this line would declare a function instead of
            // a stream.
            std::stringstream ss{std::string(v)};
            std::string item;
            // "10,20" adds 10 and then 20, in the order given and without sorting. An empty item
            // in the middle, as in "10,,20", fails in parseLong; a comma at the very end yields no
            // further item.
            while (std::getline(ss, item, ',')) {
                long f;
                if (!parseLong(item, f))
                    return error = "--state-at needs frame numbers separated by commas", false;
                o.stateAt.push_back(f);
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            // Splits at the first colon only, so the path may hold colons itself: "120:out:1.png"
            // is frame 120 and path "out:1.png".
            auto colon = v.find(':');
            long f;
            // The npos test must stay first, since the other two compute with `colon`. ":a.png"
            // fails for its empty frame number, "120:" for its empty path.
            if (colon == std::string_view::npos || !parseLong(v.substr(0, colon), f) || colon + 1 >= v.size())
                return error = "--screenshot needs FRAME:PATH", false;
            o.screenshots.emplace_back(f, std::string(v.substr(colon + 1)));
        } else if (a == "--screenshot-scale") {
            long n;
            if (!value(v)) return false;
            if (!parseLong(v, n) || n < 1 || n > 4) return error = "--screenshot-scale needs 1 to 4", false;
            // The range check above makes this narrowing from long lossless.
            o.screenshotScale = static_cast<int>(n);
        } else {
            error = "unknown option " + std::string(a) + " (--help lists the options)";
            return false;
        }
    }
    // Checked only now because --headless and --frames may stand after the frames they limit.
    // Without --headless there is no last frame to compare with, so the lists pass unchecked.
    return !o.headless || framesWithinTheRun(o, error);
}

// Only names the folder and does not create it. The last resort is a relative path, which puts the
// settings under the working directory.
std::string resolveDataDir(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    const std::filesystem::path base = engine::baseDirFromEnv("XDG_DATA_HOME", ".local/share");
    if (!base.empty()) return (base / "ovra-balloon").string();
    return "ovra-balloon-data";
}

std::string resolveAssetsDir(const Options& o, const char* argv0) {
    namespace fs = std::filesystem;
    if (!o.assetsDir.empty()) return o.assetsDir;
    // A variable that is set but empty counts as not set. Like the option above, its folder is
    // returned without a look at what is in it.
    if (const char* e = std::getenv("OVRA_ASSETS"); e && *e) return e;
    std::error_code ec;
    // On Linux this link leads to the running binary, and canonical follows symbolic links, so a
    // game started through a link still finds the data beside the real file. With `ec` passed, a
    // failure is reported there instead of thrown.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    // Without that link the name the program was started by has to do. Success clears `ec`, so the
    // next test is true only when neither way gave a path.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (ec) return OVRA_BUILD_DATA_DIR;
    // For a binary in /opt/game/bin this is /opt/game/bin/../share/ovra-balloon, so the whole
    // prefix can be moved without a rebuild.
    const fs::path installed = exe.parent_path() / "../share/ovra-balloon";
    // The atlas description marks a data folder, and the one beside the binary wins over the
    // installed one. A folder that cannot be examined counts as one without the file, because `ec`
    // keeps exists from throwing.
    for (const fs::path& cand : {exe.parent_path() / "data", installed})
        if (fs::exists(cand / "atlas.json", ec)) return cand.string();
    // The build tree's data serves only that build tree's binaries: an installed copy without its
    // data says where it looked instead of quietly reading a build folder.
    if (exe.parent_path() == fs::path(OVRA_BUILD_BIN_DIR)) return OVRA_BUILD_DATA_DIR;
    // Reached when no data was found. Normalizing works on the text alone, so it needs no existing
    // folder, and it turns bin/../share into share for whoever reads the path.
    return installed.lexically_normal().string();
}

} // namespace app
