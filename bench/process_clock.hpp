#pragma once
// When this process started, from the kernel (in clock ticks, 10 ms here), so that start-up
// figures count from the very start of the process, dynamic loading included.
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace bench {

// Seconds after boot at which the process started; 0 when /proc says nothing.
inline double processStartAfterBoot() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long start = 0;
    rest >> start;
    return static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline double secondsAfterBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

inline double secondsSinceProcessStart() {
    return secondsAfterBoot() - processStartAfterBoot();
}

} // namespace bench
