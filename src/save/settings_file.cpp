/*
 * Turns the text kept in the settings file into checked values, and decides which section and key
 * pairs are the game's. Enciphered numbers go through extractNum with their field's markers and a
 * key joined at the call; plain ones are read as reals and then narrowed. The readers take the
 * store as const and share no state, so they may be called in any order.
 */
#include "save/settings_file.hpp"

#include <cmath>
#include <limits>

#include "save/cipher.hpp"

namespace game {

std::string layout::levelSection(int level) {
    return std::string(kLevelPrefix) + std::to_string(level);
}

// SaveStore::currentText() keeps only what passes here, so a key added to the layout but not to
// this list would be lost from a stored run's settings.
bool layout::isGameKey(std::string_view section, std::string_view key) {
    // One to three digits: "Level12" passes, "Level" and "Level1234" do not. The number itself is
    // not held to the levels that exist.
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 3 &&
               text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (section == kSettings) return key == kSoundOn || key == kSoundEffectsOn || key == kOffEffects;
    if (section == kTemp)
        return key == kHighScore || key == kCoins || key == kLastUnlocked || key == kSelectedLevel;
    if (section == kBought) return key.size() > 1 && key[0] == 'b' && digits(key.substr(1));
    if (section == kCharacter) return key == kSelectedChar;
    if (section.starts_with(kLevelPrefix) && digits(section.substr(kLevelPrefix.size())))
        return key == kBestScore || key == kBestCoins || key == kBestStars;
    return false;
}

// Converting NaN or an out-of-range double to int is undefined in C++, so those cases are settled
// before the cast. The cast drops the fraction: 2.9 gives 2, 1e12 gives 2147483647.
int toInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

namespace {

// A default takes the same way through extractNum as stored bytes do, so it has to be text that
// extractNum can read without markers.
Count readEnciphered(const engine::IniStore& ini, std::string_view section, std::string_view key,
                     std::string_view def, Markers m, const StoredForm& form) {
    const std::string stored = ini.readString(section, key, def);
    return extractNum(m.open, m.close, stored, joinKey(form.fun1, form.fun2), form.inBrowser);
}

} // namespace

Count readHighScore(const engine::IniStore& ini, const StoredForm& form) {
    // The marker bytes are dropped unread and the rest deciphered; the digits left are the score.
    const std::string stored = ini.readString(layout::kTemp, layout::kHighScore, "0");
    const Count v = extractNum(kHighScoreMarkers.open, kHighScoreMarkers.close, stored,
                               joinKey(form.fun1, form.fun2), form.inBrowser);
    // Above the limit the score is dropped, not clamped: 1000000 stays, 1000001 gives 0.
    return v > kHighScoreLimit ? 0 : v;
}

Count readCoins(const engine::IniStore& ini, const StoredForm& form) {
    if (!ini.sectionExists(layout::kTemp)) return 0;
    const Count coins = readEnciphered(ini, layout::kTemp, layout::kCoins, "0", kCoinsMarkers, form);
    return coins < 0 ? 0 : coins;
}

int readSelectedLevel(const engine::IniStore& ini, int lastLevel) {
    const double v = ini.readReal(layout::kTemp, layout::kSelectedLevel, 0);
    // Only a whole level number names a level; anything else selects the first one.
    if (!(v >= 1 && v <= lastLevel) || v != std::floor(v)) return 1;
    return static_cast<int>(v);
}

int readLastUnlocked(const engine::IniStore& ini) {
    return toInt(ini.readReal(layout::kTemp, layout::kLastUnlocked, 0));
}

std::optional<LevelBest> readLevelBest(const engine::IniStore& ini, int level, const StoredForm& form) {
    const std::string section = layout::levelSection(level);
    // No section gives nothing; a section that lacks some keys still gives a LevelBest, filled
    // from the defaults below.
    if (!ini.sectionExists(section)) return std::nullopt;
    LevelBest best;
    best.bestScore = readEnciphered(ini, section, layout::kBestScore, "-1", kBestScoreMarkers, form);
    best.bestCoins = readEnciphered(ini, section, layout::kBestCoins, "0", kBestCoinsMarkers, form);
    best.bestStars = readEnciphered(ini, section, layout::kBestStars, "0", kStarsMarkers, form);
    return best;
}

SoundSettings readSoundSettings(const engine::IniStore& ini) {
    SoundSettings s;
    s.soundOn = toInt(ini.readReal(layout::kSettings, layout::kSoundOn, 1));
    s.soundEffectsOn = toInt(ini.readReal(layout::kSettings, layout::kSoundEffectsOn, 1));
    s.offEffects = toInt(ini.readReal(layout::kSettings, layout::kOffEffects, 0));
    return s;
}

bool readBought(const engine::IniStore& ini, int item) {
    if (item < 1) return false;
    return ini.readString(layout::kBought, layout::boughtKey(item), "0") == layout::kBoughtMark;
}

int readSelectedCharRaw(const engine::IniStore& ini) {
    // Only narrowed to int, not held to 0 … 3, so a caller that indexes with it must check the
    // range first.
    return toInt(ini.readReal(layout::kCharacter, layout::kSelectedChar, 0));
}

} // namespace game
