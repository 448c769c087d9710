// The game's side of the settings file: read once and kept in memory, written when a value
// changes, every written key traced, and what goes wrong with the file said once on stderr and
// once to the player.
#include <cstdio>
#include <system_error>
#include <unistd.h>

#include "save/settings_file.hpp"

namespace game {

SaveStore::SaveStore(engine::World& world, std::function<std::filesystem::path()> file)
    : world_(world), file_(std::move(file)) {}

SaveStore::Access SaveStore::open() {
    if (sandbox_) return Access(*this, *sandbox_);
    const std::filesystem::path file = file_();
    if (!ini_ || file != loadedFrom_) load(file);
    return Access(*this, *ini_);
}

std::string SaveStore::currentText() {
    engine::IniStore kept = engine::IniStore::parse("");
    for (const engine::IniStore::Section& section : open().ini().sections())
        for (const auto& [key, value] : section.keys)
            if (layout::isGameKey(section.name, key)) kept.writeString(section.name, key, value);
    return kept.toText();
}

void SaveStore::beginSandbox(std::string_view text) {
    sandbox_ = engine::IniStore::parse(text);
}

void SaveStore::endSandbox() {
    sandbox_.reset();
}

void SaveStore::load(const std::filesystem::path& file) {
    loadedFrom_ = file;
    ini_ = engine::IniStore::open(file);
    // Traced once the write is in the file, with the bytes the file now holds.
    ini_->setWriteObserver([this](std::string_view section, std::string_view key, std::string_view value) {
        traceWrite(section, key, value);
    });
    if (ini_->readFailed()) {
        std::fprintf(
            stderr,
            "ovra-balloon: cannot read the settings file %s (%s); playing with defaults, the file is "
            "left as it is\n",
            file.string().c_str(), ini_->readError().c_str());
        const bool tooBig = ini_->readError().find("bigger than") != std::string::npos;
        cannotSave(tooBig ? "the settings file is too big." : "the settings file cannot be read.");
    } else if (ini_->damaged() && !ini_->needsBackup()) {
        // Already in the store's own form: carried as it is, without a backup.
        std::fprintf(
            stderr,
            "ovra-balloon: the settings file %s has lines that cannot be read; they are kept as they are\n",
            ini_->target().string().c_str());
    }
    // A folder the game cannot write to (a read-only disk, another user's folder) keeps nothing.
    const std::filesystem::path folder =
        ini_->target().has_parent_path() ? ini_->target().parent_path() : ".";
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) != 0)
        cannotSave("the settings folder is read-only.");
}

void SaveStore::cannotSave(std::string_view why) {
    if (toldCannotSave_) return;
    toldCannotSave_ = true;
    notices_.push_back("Progress can't be saved: " + std::string(why));
}

SaveStore::Access::Access(SaveStore& owner, engine::IniStore& ini) : owner_(&owner), ini_(&ini) {}

SaveStore::Access::Access(Access&& other) noexcept
    : owner_(other.owner_), ini_(other.ini_), wrote_(other.wrote_), closed_(other.closed_) {
    other.closed_ = true; // the moved-from access must not close the file again
}

void SaveStore::Access::writeString(std::string_view section, std::string_view key, std::string_view value) {
    ini_->writeString(section, key, value);
    wrote_ = true;
}

void SaveStore::Access::writeNumber(std::string_view section, std::string_view key, double value) {
    ini_->writeReal(section, key, value);
    wrote_ = true;
}

void SaveStore::Access::close() {
    if (closed_) return;
    closed_ = true;
    // Only an access that wrote writes: one that read does not retry an earlier failed write. A
    // replay's copy is never written.
    if (wrote_ && ini_->dirty() && ini_ != (owner_->sandbox_ ? &*owner_->sandbox_ : nullptr))
        owner_->commit();
}

void SaveStore::commit() {
    engine::IniStore& ini = *ini_;
    // The folder is made on the first write; a folder that cannot be made is a file that cannot
    // be written.
    std::error_code ec;
    if (loadedFrom_.has_parent_path()) std::filesystem::create_directories(loadedFrom_.parent_path(), ec);
    const bool ok = ini.close();
    if (ok) world_.storage().flush(loadedFrom_); // the platform makes the write last
    if (!ini.backupWritten().empty()) {
        std::fprintf(stderr,
                     "ovra-balloon: the settings file %s was damaged; the file as it was is kept in %s, and "
                     "what could not be read is carried on as it was\n",
                     ini.target().string().c_str(), ini.backupWritten().string().c_str());
        notices_.push_back("Your settings file was damaged; a copy was kept as " +
                           ini.backupWritten().filename().string() + ".");
    } else if (!ini.backupError().empty()) {
        std::fprintf(stderr,
                     "ovra-balloon: the settings file %s was damaged and no copy of it could be kept (%s); "
                     "what could not be read is carried on as it was\n",
                     ini.target().string().c_str(), ini.backupError().c_str());
    }
    if (!ok && !warnedWrite_ && !ini.readFailed()) {
        warnedWrite_ = true;
        const std::string why =
            ec ? "cannot make " + loadedFrom_.parent_path().string() + " (" + ec.message() + ")"
               : ini.writeError();
        std::fprintf(stderr, "ovra-balloon: cannot write the settings file %s: %s; progress is not saved\n",
                     loadedFrom_.string().c_str(), why.c_str());
        cannotSave("the settings file cannot be written.");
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
