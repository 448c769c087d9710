// The synthesiser's voices measured by their spectra: notes start and end without a click (no
// burst of high frequencies where the level starts to move), and the square, saw and triangle
// waves hold no aliases (energy away from their harmonics).
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

#include "synth/voice.hpp"

using namespace tools::synth;

namespace {

// The discrete Fourier transform of a power-of-two length, in place.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> u(1);
            for (std::size_t j = 0; j < len / 2; ++j, u *= w) {
                const auto x = a[i + j], y = a[i + j + len / 2] * u;
                a[i + j] = x + y;
                a[i + j + len / 2] = x - y;
            }
        }
    }
}

double dB(double ratio) {
    return 10 * std::log10(ratio + 1e-30);
}

// The share of a 512-sample stretch's power (Hann window, from `from`; outside the sound is
// silence) that lies above 10 kHz, in dB.
double highShare(const Buffer& b, long from) {
    constexpr int n = 512;
    std::vector<std::complex<double>> a(n);
    for (int i = 0; i < n; ++i) {
        const long j = from + i;
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i + 0.5) / n);
        a[static_cast<std::size_t>(i)] =
            window * (j >= 0 && j < static_cast<long>(b.size()) ? b[static_cast<std::size_t>(j)] : 0);
    }
    fft(a);
    double high = 0, all = 0;
    for (int i = 1; i < n / 2; ++i) {
        const double p = std::norm(a[static_cast<std::size_t>(i)]);
        all += p;
        if (i * static_cast<double>(kSampleRate) / n > 10000) high += p;
    }
    return dB(high / all);
}

} // namespace

TEST(SynthSpectrum, NotesStartAndEndWithoutAClick) {
    // The quickest envelope a recipe can ask for; a sine has nothing above 10 kHz of its own, and a
    // plucked string little once it rings.
    struct Case {
        Wave wave;
        double onsetAtMost, endAtMost; // dB of the power above 10 kHz
    };
    const Case cases[] = {{Wave::Sine, -110, -110}, {Wave::Pluck, -14, -100}};
    for (const Case& c : cases) {
        Layer l;
        l.wave = c.wave;
        l.freq = 440;
        l.attack = 0;
        l.decay = 0.05;
        l.sustain = 0.7;
        l.release = 0;
        l.hold = 0.2;
        l.ring = 1.1;
        l.bright = 0.58;
        const Buffer b = renderLayer(l, 440, 0.2, 1);
        const long release = static_cast<long>(0.2 * kSampleRate);
        EXPECT_LT(highShare(b, 0), c.onsetAtMost)
            << "wave " << static_cast<int>(c.wave) << ": the onset clicks";
        EXPECT_LT(highShare(b, release - 256), c.endAtMost)
            << "wave " << static_cast<int>(c.wave) << ": the end clicks";
    }
}

TEST(SynthSpectrum, EdgedWavesHoldNoAliases) {
    // Pitches that fit a whole number of cycles into 4096 samples, so that every harmonic falls on
    // a bin of the transform and anything elsewhere is an alias (or a fault).
    constexpr int n = 4096;
    for (const Wave wave : {Wave::Triangle, Wave::Square, Wave::Saw})
        for (const int cycles : {21, 81, 161, 323}) { // 226 Hz to 3.5 kHz
            Layer l;
            l.wave = wave;
            l.freq = static_cast<double>(kSampleRate) * cycles / n;
            l.duty = 0.375;
            l.sustain = 1;
            l.hold = 0.5;
            const Buffer b = renderLayer(l, 440, 0.5, 1);
            std::vector<std::complex<double>> a(n);
            for (int i = 0; i < n; ++i)
                a[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(2 * n + i)];
            fft(a);
            double harmonics = 0, elsewhere = 0;
            for (int i = 1; i < n / 2; ++i)
                (i % cycles == 0 ? harmonics : elsewhere) += std::norm(a[static_cast<std::size_t>(i)]);
            EXPECT_LT(dB(elsewhere / harmonics), -70)
                << "wave " << static_cast<int>(wave) << " at " << l.freq.value() << " Hz";
        }
}
