/*
 * Turns the desktop preferences into INI values and back. Reading starts from a default
 * Preferences and passes each field's own default to a small checking reader, so a bad value costs
 * that one setting, except that the two window sides stand or fall together. The file functions
 * wrap the store functions and take an empty path to mean that there is no file.
 */
#include "save/preferences.hpp"

#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/base_dirs.hpp"
#include "engine/ini_store.hpp"

namespace game {

namespace {

constexpr std::string_view kSound = "Sound";
constexpr std::string_view kMusicVolume = "musicVolume";
constexpr std::string_view kEffectsVolume = "effectsVolume";
constexpr std::string_view kMuted = "muted";
constexpr std::string_view kDisplay = "Display";
constexpr std::string_view kFullscreen = "fullscreen";
constexpr std::string_view kReducedFlashing = "reducedFlashing";
constexpr std::string_view kSmoothMotion = "smoothMotion";
constexpr std::string_view kWindowWidth = "windowWidth";
constexpr std::string_view kWindowHeight = "windowHeight";
constexpr std::string_view kPlay = "Play";
constexpr std::string_view kGameSpeed = "gameSpeed";
constexpr std::string_view kGhost = "ghost";

constexpr int kMaxWindowSide = 16384;

// A volume out of range is replaced, not clamped: with a default of 1, a stored -0.2 reads as 1
// and not as 0.
double volume(const engine::IniStore& ini, std::string_view key, double def) {
    const double v = ini.readReal(kSound, key, def);
    return std::isfinite(v) && v >= 0 && v <= 1 ? v : def;
}

// Exactly 0 or 1 counts; 2 or 0.5 gives def. Keys outside the Display section must name theirs, or
// the lookup misses them.
bool flag(const engine::IniStore& ini, std::string_view key, bool def, std::string_view section = kDisplay) {
    const double v = ini.readReal(section, key, def ? 1 : 0);
    if (v == 0) return false;
    if (v == 1) return true;
    return def;
}

// Gives 0, meaning no size kept, for a side that is fractional, too small or too large. The checks
// come before the cast, which is undefined for values an int cannot hold.
int side(const engine::IniStore& ini, std::string_view key, int minimum) {
    const double v = ini.readReal(kDisplay, key, 0);
    if (!std::isfinite(v) || v != std::floor(v) || v < minimum || v > kMaxWindowSide) return 0;
    return static_cast<int>(v);
}

// No rounding to the nearest speed: 85 reads as 100.
int gameSpeed(const engine::IniStore& ini) {
    const double v = ini.readReal(kPlay, kGameSpeed, 100);
    for (int s : kGameSpeeds)
        if (v == s) return s;
    return 100;
}

} // namespace

std::filesystem::path defaultPreferencesFile() {
    const std::filesystem::path base = engine::baseDirFromEnv("XDG_CONFIG_HOME", ".config");
    if (base.empty()) return {};
    return base / "ovra-balloon" / "preferences.ini";
}

Preferences readPreferences(const engine::IniStore& ini) {
    Preferences p;
    p.musicVolume = volume(ini, kMusicVolume, p.musicVolume);
    p.effectsVolume = volume(ini, kEffectsVolume, p.effectsVolume);
    p.muted = flag(ini, kMuted, p.muted, kSound);
    p.fullscreen = flag(ini, kFullscreen, p.fullscreen);
    p.reducedFlashing = flag(ini, kReducedFlashing, p.reducedFlashing);
    p.smoothMotion = flag(ini, kSmoothMotion, p.smoothMotion);
    p.windowWidth = side(ini, kWindowWidth, kMinWindowWidth);
    p.windowHeight = side(ini, kWindowHeight, kMinWindowHeight);
    // A width of 800 with a height of 200 gives 0 and 0, as 200 is under the minimum.
    if (p.windowWidth == 0 || p.windowHeight == 0) p.windowWidth = p.windowHeight = 0; // both or neither
    p.gameSpeed = gameSpeed(ini);
    p.ghost = flag(ini, kGhost, p.ghost, kPlay);
    return p;
}

void writePreferences(engine::IniStore& ini, const Preferences& prefs) {
    ini.writeReal(kSound, kMusicVolume, prefs.musicVolume);
    ini.writeReal(kSound, kEffectsVolume, prefs.effectsVolume);
    ini.writeReal(kSound, kMuted, prefs.muted ? 1 : 0);
    ini.writeReal(kDisplay, kFullscreen, prefs.fullscreen ? 1 : 0);
    ini.writeReal(kDisplay, kReducedFlashing, prefs.reducedFlashing ? 1 : 0);
    ini.writeReal(kDisplay, kSmoothMotion, prefs.smoothMotion ? 1 : 0);
    ini.writeReal(kDisplay, kWindowWidth, prefs.windowWidth);
    ini.writeReal(kDisplay, kWindowHeight, prefs.windowHeight);
    ini.writeReal(kPlay, kGameSpeed, prefs.gameSpeed);
    ini.writeReal(kPlay, kGhost, prefs.ghost ? 1 : 0);
}

Preferences loadPreferences(const std::filesystem::path& file) {
    if (file.empty()) return Preferences{};
    return readPreferences(engine::IniStore::open(file));
}

bool savePreferences(const std::filesystem::path& file, const Preferences& prefs) {
    if (file.empty()) return false;
    std::error_code ec;
    // The error code keeps this from throwing and is not looked at; the result comes from close
    // alone.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Opened on the existing file, so that the new values are compared with the ones it holds.
    engine::IniStore ini = engine::IniStore::open(file);
    writePreferences(ini, prefs); // only values that changed make a write
    return ini.close();
}

} // namespace game
