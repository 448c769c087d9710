// The assist in a real window: how long a fixed number of a run's logic frames takes at a game
// speed, through the shipping desktop loop. With --autoplay the autopilot starts a run and flies
// it (hits off, so the run goes on); from the run's first frame it counts OVRA_BENCH_FRAMES logic
// frames (default 300) at the game speed OVRA_BENCH_SPEED (percent, default 100, set for this
// session only), prints the wall time they took, and leaves.
//
//   OVRA_BENCH_SPEED=70 xvfb-run -a build/bench/assist_window --autoplay --data-dir DIR
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/desktop_loop.hpp"
#include "app/options.hpp"
#include "save/preferences.hpp"
#include "startup/game.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_vars.hpp"

namespace {

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class AssistTimer final : public app::DesktopWatcher {
public:
    AssistTimer(int speed, int frames) : speed_(speed), frames_(frames) {}

    void presented(const app::PresentedFrame&) override {}
    bool keepGoing() override { return counted_ < frames_; }
    void beforeStep(game::Game& game, engine::FrameInput&) override {
        game.preferences().gameSpeed = speed_;
        startUpVars(game.state()).hitActive = 0;
        if (game.room() != &game::rm_game()) return;
        const auto now = std::chrono::steady_clock::now();
        if (counted_ == 0) first_ = now, rate_ = game.stepRate();
        if (++counted_ == frames_) {
            const double s = std::chrono::duration<double>(now - first_).count();
            std::printf(
                "assist: game speed %d%%, %d steps a second asked: %d logic frames of a run in %.3f s "
                "(%.2f a second)\n",
                speed_, rate_, frames_ - 1, s, (frames_ - 1) / s);
        }
    }

private:
    int speed_, frames_;
    int counted_ = 0, rate_ = 0;
    std::chrono::steady_clock::time_point first_;
};

} // namespace

int main(int argc, char** argv) {
    app::Options opts;
    std::string error;
    if (!app::parseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "assist_window: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    // One frame more than asked: the span runs from the first counted step to the last.
    AssistTimer timer(envInt("OVRA_BENCH_SPEED", 100), envInt("OVRA_BENCH_FRAMES", 300) + 1);
    return app::runDesktop(opts, argv[0], &timer);
}
