#pragma once
// The settings folder lives in the browser's memory file system, mounted over IndexedDB by the
// page before the game starts (web/page.js read it back from there then). After every write of
// the settings file the folder is copied to IndexedDB, so closing the tab right after a run keeps
// what the run earned.
#include "engine/storage_flush.hpp"

namespace engine::browser {

class BrowserStorage final : public StorageFlush {
public:
    void flush(const std::filesystem::path& file) override;
    // Flushes asked for so far (for the page's tests).
    int flushes() const { return flushes_; }

private:
    int flushes_ = 0;
};

} // namespace engine::browser
