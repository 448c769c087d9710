#include "synth/edged_wave.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::synth {
namespace {

constexpr int kReach = 32;         // samples either side of an edge that its correction touches
constexpr int kSteps = 512;        // table points a sample (linear interpolation between them)
constexpr double kCutoff = 0.4575; // of the sample rate: flat to 18 kHz, 86 dB down at 22.05 kHz
constexpr double kBeta = 8.6;      // the Kaiser window for it
constexpr int kPoints = 2 * kReach * kSteps + 1;

// What a band-limited unit step (and a unit ramp: a slope of one a sample, from the edge on)
// differs from the sharp one, at x samples from the edge, x from -kReach to kReach.
struct Residuals {
    std::vector<double> step = std::vector<double>(kPoints), ramp = std::vector<double>(kPoints);
};

const Residuals& residuals() {
    static const Residuals r = [] {
        auto i0 = [](double x) { // the modified Bessel function of the first kind, by its series
            double sum = 1, term = 1;
            for (int k = 1; k < 50; ++k) {
                term *= (x / (2 * k)) * (x / (2 * k));
                sum += term;
            }
            return sum;
        };
        std::vector<double> kernel(kPoints);
        double total = 0;
        for (int n = 0; n < kPoints; ++n) {
            const double x = static_cast<double>(n - kReach * kSteps) / kSteps;
            const double sinc =
                x == 0 ? 2 * kCutoff : std::sin(2 * std::numbers::pi * kCutoff * x) / (std::numbers::pi * x);
            const double w = x / kReach;
            kernel[static_cast<std::size_t>(n)] =
                sinc * i0(kBeta * std::sqrt(std::max(0.0, 1 - w * w))) / i0(kBeta);
            total += kernel[static_cast<std::size_t>(n)];
        }
        Residuals out;
        // Integrated by the trapezoid rule, the kernel scaled to integrate to one.
        double stepped = 0, ramped = 0, prevStep = 0;
        for (int n = 0; n < kPoints; ++n) {
            const auto i = static_cast<std::size_t>(n);
            const double before = n > 0 ? kernel[i - 1] : 0;
            stepped += 0.5 * (before + kernel[i]) / total;
            const double x = static_cast<double>(n - kReach * kSteps) / kSteps;
            out.step[i] = stepped - (x >= 0 ? 1 : 0);
            ramped += 0.5 * (prevStep + out.step[i]) / kSteps;
            prevStep = out.step[i];
            out.ramp[i] = ramped;
        }
        return out;
    }();
    return r;
}

double lookUp(const std::vector<double>& table, double x) {
    const double at = (x + kReach) * kSteps;
    if (at <= 0 || at >= kPoints - 1) return 0;
    const auto i = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(i);
    return table[i] + f * (table[i + 1] - table[i]);
}

// Adds the correction of an edge at sample position `at` (between two samples): a jump of `jump`,
// or where there is none a change of slope of `turn` a sample.
void smoothEdge(std::vector<double>& out, double at, double jump, double turn) {
    const Residuals& r = residuals();
    const auto first = static_cast<long>(std::ceil(at - kReach));
    const auto last = static_cast<long>(std::floor(at + kReach));
    for (long n = std::max(first, 0L); n <= last && n < static_cast<long>(out.size()); ++n) {
        const double x = static_cast<double>(n) - at;
        out[static_cast<std::size_t>(n)] += jump != 0 ? jump * lookUp(r.step, x) : turn * lookUp(r.ramp, x);
    }
}

double plain(Wave w, double phase, double duty) {
    switch (w) {
    case Wave::Triangle:
        return 1 - 4 * std::fabs(phase - 0.5);
    case Wave::Square:
        return phase < duty ? 1 : -1;
    default: // saw
        return 2 * phase - 1;
    }
}

} // namespace

std::vector<double> renderEdgedWave(Wave wave, const std::vector<double>& cycles, double duty) {
    struct Edge {
        double at, jump, turn;
    };
    std::vector<double> out(cycles.size());
    std::vector<Edge> edges;
    double phase = 0;
    // The edges just past the end still reach back into it: the wave runs on a little, at its last
    // pitch, for them.
    for (std::size_t i = 0; i < out.size() + kReach; ++i) {
        if (i < out.size()) out[i] = plain(wave, phase, duty);
        const double dt = i < cycles.size() ? cycles[i] : cycles.empty() ? 0 : cycles.back();
        if (dt <= 0) continue;
        // The edges the phase passes on its way to the next sample: the cycle's start, and the
        // square's pulse end or the triangle's top.
        const double next = phase + dt;
        const double i0 = static_cast<double>(i);
        const double middle = wave == Wave::Square ? duty : 0.5;
        if (wave != Wave::Saw && phase < middle && next >= middle) {
            const double at = i0 + (middle - phase) / dt;
            edges.push_back(wave == Wave::Square ? Edge{at, -2, 0} : Edge{at, 0, -8 * dt});
        }
        if (next >= 1) {
            const double at = i0 + (1 - phase) / dt;
            edges.push_back(wave == Wave::Triangle ? Edge{at, 0, 8 * dt}
                                                   : Edge{at, wave == Wave::Square ? 2.0 : -2.0, 0});
        }
        phase = next - std::floor(next);
    }
    for (const Edge& e : edges)
        smoothEdge(out, e.at, e.jump, e.turn);
    return out;
}

} // namespace tools::synth
