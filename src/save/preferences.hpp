#pragma once
// The player's desktop preferences: how loud music and effects are, fullscreen or a window, the
// reduced-flashing and smooth-motion switches, the window's size, and the game speed (assist). They live in a
// small file of their own (preferences.ini in the player's configuration folder), never in the settings file,
// which holds the game's progress and its own switches only.
//
// Layout:
//   [Sound]    musicVolume, effectsVolume   numbers from 0 to 1 (default 1)
//              muted                        0 or 1 (default 0): the M key's silence over both
//   [Display]  fullscreen, reducedFlashing  0 or 1 (default 0)
//              smoothMotion                 0 or 1 (default 1): pictures at the display's rate, motion
//                                           drawn between logic steps
//              windowWidth, windowHeight    the window's size in screen points (default 0: none kept)
//   [Play]     gameSpeed                    100, 90, 80 or 70 (default 100): the run's logic steps
//                                           a second, in percent of the room's speed
//              ghost                        0 or 1 (default 0): the ghost of the level's best run
// A value that is missing, not a number or out of its range reads as its default; the file is
// read and written through the engine's INI store, so a write replaces it atomically.
#include <array>
#include <filesystem>

namespace engine {
class IniStore;
}

namespace game {

struct Preferences {
    double musicVolume = 1;   // master gain of all music, over the game's own music gains
    double effectsVolume = 1; // master gain of all sound effects
    bool muted = false;       // everything silent, the volumes kept for when it is lifted
    bool fullscreen = false;
    bool reducedFlashing = false;          // no flashes, no blinking faster than three times a second
    bool smoothMotion = true;              // off: one picture per logic step, the window idle between
    int windowWidth = 0, windowHeight = 0; // 0: the game picks the size
    bool ghost = false;                    // the ghost of the level's best run flies along
    int gameSpeed = 100;                   // percent: fewer logic steps a second in a run, same rules

    bool operator==(const Preferences&) const = default;
};

// The game speeds the settings screen offers, fastest first.
constexpr std::array<int, 4> kGameSpeeds{100, 90, 80, 70};

// A window of at least this size is kept; a smaller remembered size reads as none.
constexpr int kMinWindowWidth = 240, kMinWindowHeight = 300;

// The file's place: $XDG_CONFIG_HOME/ovra-balloon/preferences.ini, else
// ~/.config/ovra-balloon/preferences.ini; empty when neither variable is set.
std::filesystem::path defaultPreferencesFile();

// Missing or damaged files read as defaults, key by key.
Preferences loadPreferences(const std::filesystem::path& file);
// The same from a file already read, and the writing of every key into one.
Preferences readPreferences(const engine::IniStore& ini);
void writePreferences(engine::IniStore& ini, const Preferences& prefs);
// Creates the folder when needed; false when the file could not be written (it is then left as
// it was).
bool savePreferences(const std::filesystem::path& file, const Preferences& prefs);

} // namespace game
