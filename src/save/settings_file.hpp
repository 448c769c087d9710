#pragma once
// The settings file: its layout (every section and key the game uses, with its default), the
// form in which values are stored, the readers shared by the game and the save inspector, and
// the game's copy of the file (read once, written when a value changes).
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
#include <vector>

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
// A bought item's key is "b" and its number: "b1" Umbrella Girl, "b2" Helicopter; "s" when
// bought, default "0".
inline std::string boughtKey(int item) {
    return "b" + std::to_string(item);
}
constexpr std::string_view kBoughtMark = "s";

constexpr std::string_view kCharacter = "C1";
constexpr std::string_view kSelectedChar = "sc"; // number 0..3, default 0

std::string levelSection(int level);
// Whether the game reads or writes this key of this section (anything else in the file is the
// player's or another program's, carried along untouched).
bool isGameKey(std::string_view section, std::string_view key);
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

// The game's side of the settings file. The file is read once, at the first access, and kept
// parsed in memory: while the game runs the file is its alone (one game per folder), so every
// later read is answered from memory and the file is written only when a value changes (the same
// value written again is no write), atomically, by the store. Every written key is traced; what
// goes wrong with the file is said once on stderr, and once to the player (notices()).
class SaveStore {
public:
    SaveStore(engine::World& world, std::function<std::filesystem::path()> file);

    // The plain form for tests; every build stores enciphered values.
    bool inBrowser() const { return inBrowser_; }
    void setInBrowser(bool on) { inBrowser_ = on; }

    // One access: reads come from the copy in memory, writes go to it, and close() writes the file
    // when this access changed a value.
    class Access {
    public:
        Access(Access&& other) noexcept;
        Access& operator=(Access&&) = delete;
        ~Access() { close(); }
        const engine::IniStore& ini() const { return *ini_; }
        void writeString(std::string_view section, std::string_view key, std::string_view value);
        void writeNumber(std::string_view section, std::string_view key, double value);
        // Writes back what was changed (atomically, by the store) and ends the access.
        void close();

    private:
        friend class SaveStore;
        Access(SaveStore& owner, engine::IniStore& ini);
        SaveStore* owner_;
        engine::IniStore* ini_;
        bool wrote_ = false;
        bool closed_ = false;
    };

    Access open();
    // Forgets the copy in memory: the next access reads the file again (tests that edit the
    // file under a running game).
    void reload() { ini_.reset(); }

    // The game's own keys as the game holds them now, as text: what a stored run keeps of the
    // file. Lines the game cannot read and sections it does not use stay out, so a file carrying
    // megabytes of them does not grow the records with every best run.
    std::string currentText();
    // A replay's settings: from now on every access reads and writes a copy made from `text`,
    // kept in memory and never written; the player's own file stays as it is until endSandbox().
    void beginSandbox(std::string_view text);
    void endSandbox();
    bool inSandbox() const { return sandbox_.has_value(); }

    // What the player is told about the file, in the game's words, each at most once a session:
    // that progress cannot be saved (the file cannot be read or written, the folder is read-only)
    // and that a damaged file was kept as a copy. The title shows them (o_saveNotice).
    std::vector<std::string>& notices() { return notices_; }

private:
    void load(const std::filesystem::path& file);
    void commit(); // writes what the accesses changed
    void cannotSave(std::string_view why);
    void traceWrite(std::string_view section, std::string_view key, std::string_view value);
    engine::World& world_;
    std::function<std::filesystem::path()> file_;
    std::optional<engine::IniStore> ini_;
    std::optional<engine::IniStore> sandbox_;
    std::filesystem::path loadedFrom_;
    bool inBrowser_ = kInBrowser;
    bool warnedWrite_ = false;
    bool toldCannotSave_ = false;
    std::vector<std::string> notices_;
};

} // namespace game
