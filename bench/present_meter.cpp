// Loaded into a windowed program with LD_PRELOAD, counts its presents and the CPU time the whole
// process spends per present, the same way for the game and the bare SDL2 program, old builds and
// new, without touching either:
//
//   OVRA_METER_FROM=5 OVRA_METER_TO=35 LD_PRELOAD=build/bench/libpresent_meter.so PROGRAM ...
//
// Between OVRA_METER_FROM and OVRA_METER_TO seconds after the process started it counts the
// presents and the process's CPU time (user + system, every thread), and at exit prints
//   present meter: N presents in S s (R a second), CPU M ms a present, interval median I ms (P10 A, P90 B)
// OVRA_METER_LOG=FILE also writes each present's time (ms since the process started), one a line.
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "process_clock.hpp"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double envSeconds(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

struct Meter {
    double start = bench::processStartAfterBoot();
    double from = envSeconds("OVRA_METER_FROM", 5), to = envSeconds("OVRA_METER_TO", 1e9);
    bool inside = false, done = false;
    double cpuFrom = 0, cpuTo = 0, wallFrom = 0, wallTo = 0;
    long presents = 0;
    std::vector<double> times; // ms since process start, every present

    void present() {
        const double t = bench::secondsAfterBoot() - start;
        times.push_back(t * 1000);
        if (done) return;
        if (!inside && t >= from) {
            inside = true;
            cpuFrom = cpuSeconds();
            wallFrom = t;
            return; // this present opens the span; the ones after it are counted
        }
        if (!inside) return;
        ++presents;
        cpuTo = cpuSeconds();
        wallTo = t;
        if (t >= to) done = true;
    }

    ~Meter() {
        if (const char* log = std::getenv("OVRA_METER_LOG"); log && *log) {
            if (FILE* f = std::fopen(log, "w")) {
                for (double t : times)
                    std::fprintf(f, "%.3f\n", t);
                std::fclose(f);
            }
        }
        if (presents == 0) {
            std::fprintf(stderr, "present meter: no presents between %.0f and %.0f s\n", from, to);
            return;
        }
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times.size(); ++i)
            if (times[i] / 1000 > wallFrom && times[i] / 1000 <= wallTo)
                gaps.push_back(times[i] - times[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        auto pct = [&](double p) {
            return gaps.empty() ? 0.0 : gaps[static_cast<std::size_t>(p * (gaps.size() - 1))];
        };
        const double span = wallTo - wallFrom;
        std::fprintf(stderr,
                     "present meter: %ld presents in %.1f s (%.1f a second), CPU %.3f ms a present, "
                     "interval median %.1f ms (P10 %.1f, P90 %.1f)\n",
                     presents, span, presents / span, (cpuTo - cpuFrom) * 1000 / presents, pct(0.5), pct(0.1),
                     pct(0.9));
    }
};

Meter meter;

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    meter.present();
}
