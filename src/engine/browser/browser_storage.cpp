/*
 * Counts each flush and passes it on, ignoring the path given.
 */
#include "engine/browser/browser_storage.hpp"

#include "engine/browser/page.hpp"

namespace engine::browser {

void BrowserStorage::flush(const std::filesystem::path&) {
    ++flushes_;
    page::flushStorage();
}

} // namespace engine::browser
