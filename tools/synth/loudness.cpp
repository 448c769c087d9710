#include "synth/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::synth {
namespace {

// A second-order filter section (direct form I).
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two K-weighting stages, designed for the sample rate from their analogue prototypes.
Biquad headShelf() {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}
Biquad lowCut() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double toLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200;
}

} // namespace

double integratedLoudness(const Buffer& b, bool loop) {
    if (b.empty()) return -200;
    const std::size_t n = b.size();
    // K-weighted squares. A loop's filters are run over its last second first, so its start is
    // weighted as it sounds after its end.
    std::vector<double> sq(n);
    Biquad shelf = headShelf(), cut = lowCut();
    if (loop)
        for (std::size_t i = n - std::min(n, toSamples(1.0)); i < n; ++i)
            cut(shelf(b[i]));
    for (std::size_t i = 0; i < n; ++i) {
        const double y = cut(shelf(b[i]));
        sq[i] = y * y;
    }
    const std::size_t block = std::min(n, toSamples(0.4)), hop = std::max<std::size_t>(1, block / 4);
    // Running sums over a doubled loop make each block's sum one subtraction.
    std::vector<double> prefix(2 * n + 1, 0);
    for (std::size_t i = 0; i < 2 * n; ++i)
        prefix[i + 1] = prefix[i] + sq[i % n];
    std::vector<double> blocks;
    const std::size_t last = loop ? n : n - block; // a loop's blocks start anywhere in it
    for (std::size_t s = 0; s <= last && (loop ? s < n : true); s += hop)
        blocks.push_back((prefix[s + block] - prefix[s]) / static_cast<double>(block));
    auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (double m : blocks)
            if (toLufs(m) > gate) sum += m, ++count;
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return -200;
    return toLufs(gatedMean(toLufs(absolute) - 10));
}

double rmsDb(const float* samples, std::size_t n) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return sum > 0 ? 10 * std::log10(sum / static_cast<double>(n)) : -200;
}

namespace {
void limit(Buffer& b, double ceilingDb, bool loop);
} // namespace

void levelLoudness(Buffer& b, double lufs, double ceilingDb, bool loop) {
    // Limiting takes a little loudness away, so scaling and limiting go round until the figure is
    // met (once or twice for most sounds, more for one made mostly of sharp peaks).
    for (int round = 0; round < 40; ++round) {
        const double now = integratedLoudness(b, loop);
        if (now <= -200 || std::fabs(now - lufs) < 0.02) return;
        const double scale = std::pow(10.0, (lufs - now) / 20);
        for (auto& s : b)
            s = static_cast<float>(s * scale);
        limit(b, ceilingDb, loop);
    }
}

namespace {
void limit(Buffer& b, double ceilingDb, bool loop) {
    // Around each sample over the ceiling the gain comes down to what it needs, in a straight
    // line over the 2 ms before it (so the limiter is down before the peak arrives, without a
    // click) and holding for 2 ms after; then it lets the gain back up slowly. A loop's gain wraps
    // round its end.
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    const long n = static_cast<long>(b.size()), ahead = static_cast<long>(toSamples(0.002));
    std::vector<double> gain(b.size(), 1);
    bool any = false;
    auto index = [&](long i) -> long { return loop ? ((i % n) + n) % n : i; };
    for (long i = 0; i < n; ++i) {
        const double a = std::fabs(b[static_cast<std::size_t>(i)]);
        if (a <= ceiling) continue;
        any = true;
        const double need = ceiling / a;
        for (long d = -ahead; d <= ahead; ++d) {
            const long j = index(i + d);
            if (j < 0 || j >= n) continue;
            const double g =
                d < 0 ? 1 + (need - 1) * static_cast<double>(d + ahead) / static_cast<double>(ahead) : need;
            double& at = gain[static_cast<std::size_t>(j)];
            at = std::min(at, g);
        }
    }
    if (!any) return;
    const double release = std::exp(-1.0 / (0.060 * kSampleRate));
    double g = 1;
    const int passes = loop ? 2 : 1; // the second pass carries the release round the end
    for (int p = 0; p < passes; ++p)
        for (std::size_t i = 0; i < b.size(); ++i) {
            g = std::min(gain[i], 1 - (1 - g) * release);
            if (p + 1 == passes) b[i] = static_cast<float>(b[i] * g);
        }
}
} // namespace

} // namespace tools::synth
