// The game's window as the windowed figures measure it (startup_memory.sh, window_pair.sh): the
// shipping desktop loop with a watcher, counted from the start of the process. Takes the game's
// options.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/desktop_loop.hpp"
#include "app/options.hpp"
#include "process_clock.hpp"
#include "scroll_meter.hpp"
#include "startup/game.hpp"
#include "startup/state/start_up_vars.hpp"

namespace {

// Prints when the first frame, and the first frame drawn from the atlas, were shown; with
// OVRA_BENCH_SCROLL=1 how far the scenery moved from picture to picture (at exit); leaves after
// OVRA_BENCH_EXIT_AFTER seconds. With --autoplay the autopilot plays (the window's own), and
// OVRA_BENCH_NO_HITS=1 switches hits off so that a run goes on for good.
class StartupTimer final : public app::DesktopWatcher {
public:
    explicit StartupTimer(double seconds) : seconds_(seconds) {
        const char* scroll = std::getenv("OVRA_BENCH_SCROLL");
        scroll_ = scroll && *scroll == '1';
        const char* hits = std::getenv("OVRA_BENCH_NO_HITS");
        noHits_ = hits && *hits == '1';
    }
    ~StartupTimer() override {
        if (scroll_) std::printf("%s\n", meter_.report().c_str());
        std::printf("atlas pages loaded at the end: %d\n", pagesLoaded_);
    }

    void presented(const app::PresentedFrame& shown) override {
        const double ms = bench::secondsSinceProcessStart() * 1000;
        pagesLoaded_ = shown.atlasPagesLoaded;
        // The first frames may draw nothing from the atlas; this one waited for its pages.
        if (!sawSprites_ && shown.atlasPagesLoaded > 0) {
            sawSprites_ = true;
            std::printf("first frame with sprites presented %.1f ms after the process started\n", ms);
        }
        if (shown.presents == 1) std::printf("first frame presented %.1f ms after the process started\n", ms);
        if (scroll_ && shown.frame && ms > 10000) meter_.shown(*shown.frame, shown.stepFraction, ms);
    }
    bool keepGoing() override { return seconds_ <= 0 || bench::secondsSinceProcessStart() < seconds_; }
    void beforeStep(game::Game& game, engine::FrameInput& /*input*/) override {
        if (noHits_) startUpVars(game.state()).hitActive = 0;
    }

private:
    double seconds_;
    bool sawSprites_ = false;
    int pagesLoaded_ = 0;
    bool scroll_ = false, noHits_ = false;
    bench::ScrollMeter meter_;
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
