// Loudness as heard: the integrated, K-weighted and gated figure in LUFS, and levelling a sound to
// a figure under a ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/loudness.hpp"

using namespace tools::synth;

namespace {

Buffer tone(double hz, double amplitude, double seconds) {
    Buffer b(toSamples(seconds));
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(amplitude *
                                  std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kSampleRate));
    return b;
}

double peakDb(const Buffer& b) {
    float p = 0;
    for (float s : b)
        p = std::max(p, std::fabs(s));
    return 20 * std::log10(p);
}

TEST(Loudness, MeasuresAsTheEarWeighsAndIgnoresSilenceAndQuietStretches) {
    // A 1 kHz tone's figure is its RMS level: a full-scale sine reads -3 LUFS.
    EXPECT_NEAR(integratedLoudness(tone(1000, 0.1, 2), false), -23.0, 0.1);
    EXPECT_NEAR(integratedLoudness(tone(1000, 1.0, 2), false), -3.0, 0.1);
    // Low notes count for less (the low cut), high ones for a little more (the head's shelf).
    EXPECT_LT(integratedLoudness(tone(40, 0.1, 2), false), -24);
    EXPECT_GT(integratedLoudness(tone(4000, 0.1, 2), false), -23);
    // Silence after a sound does not make it quieter, nor does a stretch 30 dB down (only the
    // blocks across the sound's end, part sound and part silence, count a little less).
    Buffer padded = tone(1000, 0.1, 3);
    padded.resize(toSamples(9), 0.0f);
    EXPECT_NEAR(integratedLoudness(padded, false), -23.0, 0.3);
    Buffer withQuiet = tone(1000, 0.1, 3);
    const Buffer quiet = tone(1000, 0.1 * std::pow(10.0, -30.0 / 20), 6);
    withQuiet.insert(withQuiet.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(integratedLoudness(withQuiet, false), -23.0, 0.3);
    EXPECT_LT(integratedLoudness(quiet, false), -50) << "though alone it is as quiet as it is";
    EXPECT_LE(integratedLoudness(Buffer(1000, 0.0f), false), -200);
    // A click shorter than a block is measured as one block.
    EXPECT_NEAR(integratedLoudness(tone(1000, 0.1, 0.05), false), -23.0, 0.3);
}

TEST(Loudness, ALoopIsMeasuredRoundItsEnd) {
    // Loud for a second, quieter for three: turned round, the loop reads the same.
    Buffer loop = tone(500, 0.3, 1);
    const Buffer rest = tone(500, 0.1, 3);
    loop.insert(loop.end(), rest.begin(), rest.end());
    Buffer turned(loop.begin() + static_cast<long>(toSamples(3.5)), loop.end());
    turned.insert(turned.end(), loop.begin(), loop.begin() + static_cast<long>(toSamples(3.5)));
    EXPECT_NEAR(integratedLoudness(loop, true), integratedLoudness(turned, true), 0.05);
}

TEST(Loudness, LevellingMeetsTheFigureAndKeepsPeaksUnderTheCeiling) {
    // A soft tone with sharp clicks on it: at -12 LUFS its clicks would pass -1 dBFS.
    Buffer b = tone(700, 0.05, 3);
    for (std::size_t i = 1000; i < b.size(); i += 44100)
        for (std::size_t k = 0; k < 40; ++k)
            b[i + k] += 0.5f;
    for (bool loop : {false, true}) {
        Buffer x = b;
        levelLoudness(x, -12, -1, loop);
        EXPECT_NEAR(integratedLoudness(x, loop), -12, 0.05) << loop;
        EXPECT_LE(peakDb(x), -1 + 1e-4) << loop;
        // The limiter works round the clicks alone: half a second on, the tone is simply louder.
        const double gainAway = x[23050] / b[23050];
        EXPECT_NEAR(gainAway, x[25000] / b[25000], 1e-3) << loop;
        EXPECT_GT(gainAway, 1);
    }
}

} // namespace
