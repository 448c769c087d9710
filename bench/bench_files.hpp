#pragma once
// Small pieces the game's benchmarks share: a scratch data folder of their own, and the median
// of a run's samples.
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// An empty folder under the system's temporary folder, named after this process and `name`.
inline std::filesystem::path scratchDir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ovra-bench-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The middle sample (0 for none).
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
