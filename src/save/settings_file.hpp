#pragma once
// The settings file: its layout (every section and key the game uses, with its default), the
// form in which values are stored, the readers shared by the game and the save inspector, and
// one access to the file (open, read or write, close).
//
// How stored bytes stay intact: the enciphered values may hold any byte from 0 to 255. The
// engine's INI store writes every value quoted and escapes, inside the quotes, every byte that is
// not printable ASCII and every quote, backslash, ';', '#', '=', '[', ']' and line break as \xHH.
// The game hands the store raw bytes and gets the same bytes back; it escapes nothing itself.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ini_store.hpp"
#include "engine/world.hpp"
#include "save/count.hpp"

namespace game {

namespace layout {
constexpr std::string_view kFileName = "ovra_balloon_20.ovra";

constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kSoundOn = "soundOn";               // number, default 1
constexpr std::string_view kSoundEffectsOn = "soundEffectsOn"; // number, default 1
constexpr std::string_view kOffEffects = "offEffects";         // number, default 0

constexpr std::string_view kTemp = "Temp";
constexpr std::string_view kHighScore = "TempVal";   // enciphered, "_" … "@", default "0"
constexpr std::string_view kCoins = "init1";         // enciphered, "@" … "!", default "0"
constexpr std::string_view kLastUnlocked = "Temp2";  // number: table index, default 0
constexpr std::string_view kSelectedLevel = "Temp3"; // number: level number, default 0 (reads as 1)

// Section "Level" + level number, one per unlocked level.
constexpr std::string_view kLevelPrefix = "Level";
constexpr std::string_view kBestScore = "init";  // enciphered, "#" … "$", default "-1"
constexpr std::string_view kBestCoins = "init2"; // enciphered, "*" … "&", default "0"
constexpr std::string_view kBestStars = "init3"; // enciphered, no markers, default "0"

constexpr std::string_view kBought = "C";
constexpr std::string_view kBoughtUmbrellaGirl = "b1"; // "s" when bought, default "0"
constexpr std::string_view kBoughtHelicopter = "b2";   // "s" when bought, default "0"
constexpr std::string_view kBoughtMark = "s";

constexpr std::string_view kCharacter = "C1";
constexpr std::string_view kSelectedChar = "sc"; // number 0..3, default 0

std::string levelSection(int level);
} // namespace layout

// Marker pairs around the enciphered values (empty for the stars).
struct Markers {
    std::string_view open, close;
};
constexpr Markers kHighScoreMarkers{"_", "@"};
constexpr Markers kCoinsMarkers{"@", "!"};
constexpr Markers kBestScoreMarkers{"#", "$"};
constexpr Markers kBestCoinsMarkers{"*", "&"};
constexpr Markers kStarsMarkers{"", ""};

// A browser build stores every value as plain decimal text (the build's OVRA_IN_BROWSER).
#ifndef OVRA_IN_BROWSER
#define OVRA_IN_BROWSER 0
#endif
constexpr bool kInBrowser = OVRA_IN_BROWSER != 0;

// How values are enciphered: the two key pieces, joined only at each use, and the plain form.
struct StoredForm {
    std::string_view fun1, fun2;
    bool inBrowser = kInBrowser;
};

// A stored high score above this reads as 0.
constexpr int kHighScoreLimit = 1000000;

// Readers over an open file. The game's own operations and the save inspector both read
// through these, so they agree on every byte.
Count readHighScore(const engine::IniStore& ini, const StoredForm& form);
Count readCoins(const engine::IniStore& ini, const StoredForm& form);
int readSelectedLevel(const engine::IniStore& ini, int lastLevel);
int readLastUnlocked(const engine::IniStore& ini);
struct LevelBest {
    Count bestScore = 0, bestCoins = 0, bestStars = 0;
};
// Empty when the level's section is missing.
std::optional<LevelBest> readLevelBest(const engine::IniStore& ini, int level, const StoredForm& form);
struct SoundSettings {
    int soundOn = 1, soundEffectsOn = 1, offEffects = 0;
};
SoundSettings readSoundSettings(const engine::IniStore& ini);
bool readBought(const engine::IniStore& ini, int item);
int readSelectedCharRaw(const engine::IniStore& ini);

// A number read from the file as the game's small whole-number fields (flags, levels, the
// character) hold it, clamped to the int range. Counts are never clamped.
int toInt(double v);

// The game's side of the settings file: opens it for one access at a time, traces every written
// key, and reports an unreadable or unwritable file once on stderr.
class SaveStore {
public:
    SaveStore(engine::World& world, std::function<std::filesystem::path()> file);

    // The plain form for tests; every build stores enciphered values.
    bool inBrowser() const { return inBrowser_; }
    void setInBrowser(bool on) { inBrowser_ = on; }

    class Access {
    public:
        Access(Access&& other) noexcept;
        Access& operator=(Access&&) = delete;
        ~Access() { close(); }
        const engine::IniStore& ini() const { return ini_; }
        void writeString(std::string_view section, std::string_view key, std::string_view value);
        void writeNumber(std::string_view section, std::string_view key, double value);
        // Writes back what was written (atomically, by the store) and ends the access.
        void close();

    private:
        friend class SaveStore;
        Access(SaveStore& owner, std::filesystem::path file, engine::IniStore ini);
        SaveStore* owner_;
        std::filesystem::path file_;
        engine::IniStore ini_;
        bool dirty_ = false;
        bool closed_ = false;
    };

    Access open();

private:
    void traceWrite(std::string_view section, std::string_view key, std::string_view value);
    engine::World& world_;
    std::function<std::filesystem::path()> file_;
    bool inBrowser_ = kInBrowser;
    bool warnedRead_ = false;
    bool warnedWrite_ = false;
    bool warnedDamage_ = false;
};

} // namespace game
