#pragma once
// When this process started, so that start-up figures count from the very start of the process,
// dynamic loading included: from OVRA_BENCH_EXEC_AT when the script that starts it gives the
// moment it is executed (seconds of the wall clock to the microsecond, as bash's $EPOCHREALTIME
// says), else from the kernel's start time of the process (in clock ticks, 10 ms here, which
// spreads single runs by ±5 ms).
#include <cstdlib>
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

// The moment given in OVRA_BENCH_EXEC_AT (seconds of the wall clock), 0 when none is.
inline double execMoment() {
    const char* at = std::getenv("OVRA_BENCH_EXEC_AT");
    if (!at || !*at) return 0;
    std::string text = at;
    if (auto comma = text.find(','); comma != std::string::npos) text[comma] = '.'; // a locale's comma
    return std::strtod(text.c_str(), nullptr);
}

inline double secondsSinceProcessStart() {
    static const double exec = execMoment();
    if (exec > 0) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - exec;
    }
    return secondsAfterBoot() - processStartAfterBoot();
}

} // namespace bench
