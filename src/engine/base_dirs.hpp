#pragma once
// The user's base folders (data, configuration): an environment variable that names the folder,
// else a folder under the home. A relative value is ignored, as the base-directory rules say,
// so a game started from some folder never makes its settings there.
#include <filesystem>

namespace engine {

// `value` (an absolute path), else `home`/`underHome`, else empty (no home either).
std::filesystem::path baseDir(const char* value, const char* home, const char* underHome);
// The same from the environment: `variable`'s value, else $HOME/`underHome`.
std::filesystem::path baseDirFromEnv(const char* variable, const char* underHome);

} // namespace engine
