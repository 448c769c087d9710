#pragma once
// What happens after the settings file has been written: on a desktop nothing (the store has
// synced the file and its folder to the disk already); where files live in memory first (a
// browser's file system) the backend copies them to lasting storage here.
#include <filesystem>

namespace engine {

class StorageFlush {
public:
    virtual ~StorageFlush() = default;
    // Called after every successful write of a file the game keeps (once per write, on the main
    // thread, the new contents complete at `file`). Never called for a write that failed.
    virtual void flush(const std::filesystem::path& file) = 0;
};

// Files are on the disk once written: nothing to do.
class DiskStorage final : public StorageFlush {
public:
    void flush(const std::filesystem::path&) override {}
};

} // namespace engine
