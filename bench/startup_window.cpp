// The game's window as the start-up figures measure it (startup_memory.sh): the shipping desktop
// loop with a watcher that prints when the first frame, and the first frame drawn from the atlas,
// were presented, counted from the start of the process, and leaves the game after
// OVRA_BENCH_EXIT_AFTER seconds (from the start of the process). Takes the game's options.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/desktop_loop.hpp"
#include "app/options.hpp"

namespace {

// Seconds since the kernel started this process (its start time has a resolution of 10 ms).
double secondsSinceProcessStart() {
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
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - static_cast<double>(start) / sysconf(_SC_CLK_TCK);
}

class StartupTimer final : public app::DesktopWatcher {
public:
    explicit StartupTimer(double seconds) : seconds_(seconds) {}

    void presented(int presents, int atlasPagesLoaded) override {
        // The first frames may draw nothing from the atlas; this one waited for its pages.
        if (!sawSprites_ && atlasPagesLoaded > 0) {
            sawSprites_ = true;
            std::printf("first frame with sprites presented %.1f ms after the process started\n",
                        secondsSinceProcessStart() * 1000);
        }
        if (presents == 1)
            std::printf("first frame presented %.1f ms after the process started\n",
                        secondsSinceProcessStart() * 1000);
    }
    bool keepGoing() override { return seconds_ <= 0 || secondsSinceProcessStart() < seconds_; }

private:
    double seconds_;
    bool sawSprites_ = false;
};

} // namespace

int main(int argc, char** argv) {
    app::Options opts;
    std::string error;
    if (!app::parseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "startup_window: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    const char* after = std::getenv("OVRA_BENCH_EXIT_AFTER");
    StartupTimer timer(after && *after ? std::atof(after) : 0);
    return app::runDesktop(opts, argv[0], &timer);
}
