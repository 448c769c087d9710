// The game's side of the settings file: one access at a time, every written key traced, and what
// goes wrong with the file said once on stderr.
#include <cstdio>
#include <system_error>

#include "save/settings_file.hpp"

namespace game {

SaveStore::SaveStore(engine::World& world, std::function<std::filesystem::path()> file)
    : world_(world), file_(std::move(file)) {}

SaveStore::Access SaveStore::open() {
    std::filesystem::path file = file_();
    engine::IniStore ini = engine::IniStore::open(file);
    if (ini.readFailed() && !warnedRead_) {
        warnedRead_ = true;
        std::fprintf(
            stderr,
            "ovra-balloon: cannot read the settings file %s (%s); playing with defaults, the file is "
            "left as it is\n",
            file.string().c_str(), ini.readError().c_str());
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
    // A damaged file already in the store's own form is carried as it is, without a backup; the
    // player still hears once that some of it cannot be read.
    const bool carriedAsItIs = ini_.damaged() && !ini_.needsBackup();
    ok = ini_.close() && ok;
    if (dirty_ && ok) owner_->world_.storage().flush(file_); // the platform makes the write last
    if (!ini_.backupWritten().empty()) {
        owner_->warnedDamage_ = true;
        std::fprintf(stderr,
                     "ovra-balloon: the settings file %s was damaged; the file as it was is kept in %s, and "
                     "what could not be read is carried on as it was\n",
                     ini_.target().string().c_str(), ini_.backupWritten().string().c_str());
    } else if (carriedAsItIs && !owner_->warnedDamage_) {
        owner_->warnedDamage_ = true;
        std::fprintf(
            stderr,
            "ovra-balloon: the settings file %s has lines that cannot be read; they are kept as they are\n",
            ini_.target().string().c_str());
    }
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
