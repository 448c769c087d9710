/*
 * Works on the strings alone: no folder is checked or created, and an empty variable counts as
 * unset, falling through to HOME.
 */
#include "engine/base_dirs.hpp"

#include <cstdlib>

namespace engine {

std::filesystem::path baseDir(const char* value, const char* home, const char* underHome) {
    if (value && *value == '/') return value;
    if (home && *home) return std::filesystem::path(home) / underHome;
    return {};
}

std::filesystem::path baseDirFromEnv(const char* variable, const char* underHome) {
    return baseDir(std::getenv(variable), std::getenv("HOME"), underHome);
}

} // namespace engine
