#include "save/settings_file.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "save/cipher.hpp"

namespace game {

std::string layout::levelSection(int level) {
    return std::string(kLevelPrefix) + std::to_string(level);
}

int toInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

namespace {

int readEnciphered(const engine::IniStore& ini, std::string_view section, std::string_view key,
                   std::string_view def, Markers m, const StoredForm& form) {
    const std::string stored = ini.readString(section, key, def);
    return toInt(extractNum(m.open, m.close, stored, joinKey(form.fun1, form.fun2), form.inBrowser));
}

} // namespace

int readHighScore(const engine::IniStore& ini, const StoredForm& form) {
    // The marker bytes are dropped unread and the rest deciphered; the digits left are the score.
    const std::string stored = ini.readString(layout::kTemp, layout::kHighScore, "0");
    const double v = extractNum(kHighScoreMarkers.open, kHighScoreMarkers.close, stored,
                                joinKey(form.fun1, form.fun2), form.inBrowser);
    return v > kHighScoreLimit ? 0 : toInt(v);
}

int readCoins(const engine::IniStore& ini, const StoredForm& form) {
    if (!ini.sectionExists(layout::kTemp)) return 0;
    const int coins = readEnciphered(ini, layout::kTemp, layout::kCoins, "0", kCoinsMarkers, form);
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
    if (item != 1 && item != 2) return false;
    const std::string_view key = item == 1 ? layout::kBoughtUmbrellaGirl : layout::kBoughtHelicopter;
    return ini.readString(layout::kBought, key, "0") == layout::kBoughtMark;
}

int readSelectedCharRaw(const engine::IniStore& ini) {
    return toInt(ini.readReal(layout::kCharacter, layout::kSelectedChar, 0));
}

// --- SaveStore ---------------------------------------------------------------------------------------

SaveStore::SaveStore(engine::World& world, std::function<std::filesystem::path()> file)
    : world_(world), file_(std::move(file)) {}

SaveStore::Access SaveStore::open() {
    std::filesystem::path file = file_();
    engine::IniStore ini = engine::IniStore::open(file);
    if (ini.readFailed() && !warnedRead_) {
        warnedRead_ = true;
        std::fprintf(stderr,
                     "ovra-balloon: cannot read the settings file %s; playing with defaults, the file is "
                     "left as it is\n",
                     file.string().c_str());
    }
    return Access(*this, std::move(file), std::move(ini));
}

SaveStore::Access::Access(SaveStore& owner, std::filesystem::path file, engine::IniStore ini)
    : owner_(&owner), file_(std::move(file)), ini_(std::move(ini)) {
    // Traced once the write is in the file, with the bytes the file now holds.
    SaveStore* store = owner_;
    ini_.setWriteObserver([store](std::string_view section, std::string_view key, std::string_view value) {
        store->traceWrite(section, key, value);
    });
}

SaveStore::Access::Access(Access&& other) noexcept
    : owner_(other.owner_), file_(std::move(other.file_)), ini_(std::move(other.ini_)), dirty_(other.dirty_),
      closed_(other.closed_) {
    other.closed_ = true; // the moved-from access must not close the file again
}

void SaveStore::Access::writeString(std::string_view section, std::string_view key, std::string_view value) {
    dirty_ = ini_.writeString(section, key, value) || dirty_;
}

void SaveStore::Access::writeNumber(std::string_view section, std::string_view key, double value) {
    dirty_ = ini_.writeReal(section, key, value) || dirty_;
}

void SaveStore::Access::close() {
    if (closed_) return;
    closed_ = true;
    bool ok = true;
    if (dirty_) {
        // The folder is made on the first write; a folder that cannot be made is a file that
        // cannot be written.
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        ok = !ini_.readFailed() && !ec;
    }
    ok = ini_.close() && ok;
    if (dirty_ && ok) owner_->world_.storage().flush(file_); // the platform makes the write last
    if (dirty_ && !ok && !owner_->warnedWrite_ && !ini_.readFailed()) {
        owner_->warnedWrite_ = true;
        std::fprintf(stderr, "ovra-balloon: cannot write the settings file %s; progress is not saved\n",
                     file_.string().c_str());
    }
}

void SaveStore::traceWrite(std::string_view section, std::string_view key, std::string_view value) {
    if (!world_.tracing()) return;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(value.size() * 2);
    for (unsigned char c : value) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    world_.trace({{"event", "settings-write"}, {"section", section}, {"key", key}, {"value", hex}});
}

} // namespace game
