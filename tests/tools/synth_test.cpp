// The synthesiser's sound recipes: pitch, envelopes, finishing (trim, loop, level) and WAV output.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>

#include "common/tool_error.hpp"
#include "synth/loudness.hpp"
#include "synth/recipe.hpp"
#include "synth/sound_render.hpp"
#include "synth/voice.hpp"
#include "tools/temp_dir.hpp"

using namespace tools::synth;
using tools_test::TempDir;

namespace {

// The strongest period of a steady stretch, by autocorrelation with parabolic refinement, in Hz.
double estimatePitch(const Buffer& b, std::size_t from, std::size_t len, double lowHz, double highHz) {
    // A pitch of f Hz repeats every kSampleRate / f samples, so the highest pitch gives the
    // shortest lag. The caller's range must leave out the octaves, because a periodic sound
    // matches itself just as well at twice its period.
    auto lagMin = static_cast<std::size_t>(kSampleRate / highHz),
         lagMax = static_cast<std::size_t>(kSampleRate / lowHz);
    std::vector<double> r(lagMax + 2, 0);
    // One lag more on either side is summed so that the best lag has two neighbours for the
    // refinement. The buffer must therefore hold at least from + len + lagMax + 1 samples.
    for (std::size_t lag = lagMin - 1; lag <= lagMax + 1; ++lag)
        for (std::size_t i = from; i < from + len; ++i)
            r[lag] += b[i] * b[i + lag];
    std::size_t best = lagMin;
    for (std::size_t lag = lagMin; lag <= lagMax; ++lag)
        if (r[lag] > r[best]) best = lag;
    double a = r[best - 1], c = r[best], d = r[best + 1];
    // This is the top of the parabola through the three points, as an offset from best: a = 8, c =
    // 10, d = 9 gives 0.5 * -1 / -3, about 0.17 towards d. Whole lags are too coarse for high
    // notes: at 44100 samples a second 1046.5 Hz has a period of about 42.14, and 42 alone would
    // read 1050 Hz, outside the 0.3 percent allowed below.
    double shift = 0.5 * (a - d) / (a - 2 * c + d);
    return kSampleRate / (static_cast<double>(best) + shift);
}

// Full sustain and a half-second hold give a long level stretch, which the pitch estimate needs.
Layer layerWith(Wave w, double hz) {
    Layer l;
    l.wave = w;
    l.freq = hz;
    l.attack = 0.001;
    l.sustain = 1;
    l.hold = 0.5;
    return l;
}

// Keys count 12 to an octave with C4 at 60, and the octave number changes at C, so B3 is 59. C#5
// and Db5 are two spellings of key 73. The cases reach both ends of the range, 0 and 127; C10
// would be 132 and is refused.
TEST(SynthNotes, NamesMapToKeysAndKeysToHz) {
    const std::pair<const char*, int> cases[] = {{"C4", 60},  {"A4", 69},  {"C#5", 73},
                                                 {"Db5", 73}, {"Bb3", 58}, {"B3", 59},
                                                 {"C-1", 0},  {"G9", 127}, {"E2", 40}};
    for (const auto& [name, key] : cases)
        EXPECT_EQ(parseNoteName(name), key) << name;
    for (const char* bad : {"H4", "C", "C#", "4", "Cx4", "C10", "c 4", ""})
        EXPECT_FALSE(parseNoteName(bad).has_value()) << bad;
    EXPECT_DOUBLE_EQ(keyToHz(69), 440);
    // Key 60 lies nine semitones under A4, so 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(keyToHz(60), 261.6256, 1e-3);
}

TEST(SynthPitch, EveryWaveSoundsAtItsNote) {
    const std::pair<Wave, double> cases[] = {
        {Wave::Sine, 440},  {Wave::Triangle, 261.63}, {Wave::Square, 523.25}, {Wave::Saw, 110},
        {Wave::Pluck, 440}, {Wave::Pluck, 1046.5},    {Wave::Pluck, 98}};
    for (const auto& [wave, hz] : cases) {
        // The played note is 440 Hz throughout, yet the layer's own freq must win: the saw has to
        // sound at 110 Hz.
        Buffer b = renderLayer(layerWith(wave, hz), 440, 0.5, 1);
        // Measuring starts 2000 samples in, past the 1 ms attack. The range of 0.7 to 1.4 times
        // the pitch keeps out the octaves on either side.
        double got = estimatePitch(b, 2000, 8000, hz * 0.7, hz * 1.4);
        EXPECT_NEAR(got / hz, 1.0, 0.003)
            << "wave " << static_cast<int>(wave) << " at " << hz << " Hz gave " << got;
    }
}

TEST(SynthPitch, LayersWithoutPitchFollowThePlayedNoteAndSlidesArriveInTune) {
    Layer l = layerWith(Wave::Sine, 0);
    // With no freq of its own the layer takes the played note times its ratio, 220 * 2 = 440 Hz.
    l.freq.reset();
    l.ratio = 2;
    Buffer b = renderLayer(l, 220, 0.5, 1);
    EXPECT_NEAR(estimatePitch(b, 2000, 8000, 300, 600), 440, 1.5);

    Layer slide = layerWith(Wave::Sine, 440);
    slide.slideSemitones = -12;
    slide.slideTime = 0.1;
    Buffer s = renderLayer(slide, 440, 0.5, 1);
    // Sample 10000 comes after the 0.1 s slide has ended, so the pitch should rest an octave down,
    // at 440 / 2 = 220 Hz.
    EXPECT_NEAR(estimatePitch(s, 10000, 8000, 150, 300), 220, 1);
}

TEST(SynthEnvelope, RisesDecaysHoldsAndReleasesToSilence) {
    Layer l;
    l.attack = 0.01;
    l.decay = 0.1;
    l.sustain = 0.5;
    l.release = 0.2;
    // With the key held for 0.3 s, the level reaches 1 at 0.01 s, falls to 0.5 by 0.11 s and stays
    // there until the release. The release is curved: halfway through it, at 0.4 s, the level is
    // 0.5 * 0.5 * 0.5 = 0.125, where a straight line would give 0.25.
    const std::pair<double, double> cases[] = {{-0.1, 0},  {0, 0},     {0.005, 0.5}, {0.01, 1}, {0.11, 0.5},
                                               {0.2, 0.5}, {0.3, 0.5}, {0.4, 0.125}, {0.5, 0},  {0.7, 0}};
    for (const auto& [t, level] : cases)
        EXPECT_NEAR(envelopeAt(l, 0.3, t), level, 1e-9) << "t = " << t;
    // Let go during the attack: the release starts from where the level got to.
    EXPECT_NEAR(envelopeAt(l, 0.005, 0.005), 0.5, 1e-9);
    // Attack and decay must not carry on once the key is up, so the level may only fall from the
    // 0.5 it had reached.
    EXPECT_LT(envelopeAt(l, 0.005, 0.1), 0.5);
    EXPECT_NEAR(layerLength(l, 0.3), 0.5, 1e-12);
    l.sustain = 0; // a percussive layer is over after its decay, however long the key is held
    // Attack, decay and release add up to 0.01 + 0.1 + 0.2 = 0.31 s; the 5 s of holding count for
    // nothing because the level is already zero.
    EXPECT_NEAR(layerLength(l, 5), 0.31, 1e-12);
}

TEST(SynthEnvelope, TheShortestRampsAreStillClickFree) {
    // A square wave jumps straight to its full level, so without a ramp its first and last samples
    // would be loud.
    Layer l = layerWith(Wave::Square, 440);
    l.attack = 0;
    l.release = 0;
    Buffer b = renderLayer(l, 440, 0.05, 1);
    // A millisecond at least to rise and to fall: the first and last samples are near silence.
    EXPECT_LT(std::fabs(b.front()), 0.05);
    EXPECT_LT(std::fabs(b.back()), 0.05);
}

class SynthRecipe : public ::testing::Test {
protected:
    TempDir dir;
    // Each call overwrites the same file, so a test can parse several recipes in turn, and the
    // name read back is snd_test.
    SoundRecipe recipe(const std::string& text) { return parseSoundRecipe(dir.write("snd_test.txt", text)); }
};

TEST_F(SynthRecipe, ReadsSettingsAndLayers) {
    auto r =
        recipe("# comment\n"
               "sound peak=-6 loudness=-18 group=pickup legato=0.7\n"
               "layer wave=square note=E6 at=0.05 hold=0.2 adsr=0.01,0.02,0.3,0.4 duty=0.25 slide=-7,0.04\n"
               "layer wave=noise lp=8000>400 hp=100 q=2 seed=9 repeat=3,0.1,0.5 vibrato=6,0.3,0.1\n");
    EXPECT_EQ(r.name, "snd_test");
    EXPECT_DOUBLE_EQ(r.peakDb, -6);
    EXPECT_DOUBLE_EQ(*r.loudness, -18);
    EXPECT_EQ(r.group, "pickup");
    EXPECT_DOUBLE_EQ(r.legato, 0.7);
    ASSERT_EQ(r.layers.size(), 2u);
    const Layer& a = r.layers[0];
    EXPECT_EQ(a.wave, Wave::Square);
    // E6 is key 88, 19 semitones above A4: 440 * 2^(19/12) = 1318.51 Hz.
    EXPECT_NEAR(*a.freq, 1318.51, 0.01);
    EXPECT_DOUBLE_EQ(a.at, 0.05);
    EXPECT_DOUBLE_EQ(*a.hold, 0.2);
    EXPECT_DOUBLE_EQ(a.sustain, 0.3);
    EXPECT_DOUBLE_EQ(a.slideSemitones, -7);
    EXPECT_DOUBLE_EQ(*a.slideTime, 0.04);
    const Layer& b = r.layers[1];
    // A filter written as 8000>400 moves from the first cutoff to the second; hp=100 gives a
    // single value, which must at least arrive in the field to.
    EXPECT_DOUBLE_EQ(b.lowpass.from, 8000);
    EXPECT_DOUBLE_EQ(b.lowpass.to, 400);
    EXPECT_DOUBLE_EQ(b.highpass.to, 100);
    EXPECT_EQ(b.seed, 9u);
    EXPECT_EQ(b.repeatCount, 3);
    EXPECT_DOUBLE_EQ(b.vibratoDelay, 0.1);
}

TEST_F(SynthRecipe, RefusesBadLinesNamingTheLine) {
    // Some cases are about order or settings that depend on each other: a sound line may not
    // follow a layer, loop needs a length, and a 0.4 s crossfade is more than half of a 0.5 s
    // sound.
    const std::pair<const char*, const char*> cases[] = {
        {"layer wave=buzz", "unknown wave"},
        {"layer note=H2", "not a note name"},
        {"layer adsr=0.1,0.1,0.5", "adsr takes 4"},
        {"layer adsr=0.1,0.1,1.5,0.1", "sustain level"},
        {"layer freq=-5", "above zero"},
        {"layer colour=red", "unknown layer setting"},
        {"layer wave=sine\nsound peak=-3", "before the layers"},
        {"sound length=2 loop=0.5", "no layer"},
        {"sound loop=0.5\nlayer wave=noise", "needs length"},
        {"sound length=0.5 loop=0.4\nlayer wave=noise", "longer than half"},
        {"tone wave=sine", "starts with 'sound' or 'layer'"},
    };
    for (const auto& [text, why] : cases) {
        try {
            recipe(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const tools::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << text << " -> " << e.what();
        }
    }
}

// The largest distance from zero, whichever the sign; an empty or silent buffer gives 0.
float peakOf(const Buffer& b) {
    float p = 0;
    for (float s : b)
        p = std::max(p, std::fabs(s));
    return p;
}

TEST_F(SynthRecipe, FinishedSoundsAreRepeatableLevelledAndTrimmed) {
    // The noise ends at 0.05 + 0.001 + 0.05 + 0.02 = 0.121 s, before the tone's 0.07 + 0.06 = 0.13
    // s, so the tone decides the trimmed length. The uneven gains do not set the final level,
    // since finishing brings the sum to the common loudness.
    const char* text = "layer wave=sine note=B5 hold=0.07 adsr=0.002,0.05,0.5,0.06 gain=0.2\n"
                       "layer wave=noise at=0.05 adsr=0.001,0.05,0,0.02 lp=3000 gain=3\n";
    Buffer a = renderSound(recipe(text));
    Buffer b = renderSound(recipe(text));
    // The samples must match exactly, so the noise has to come from its seed and not from a source
    // that changes between runs.
    EXPECT_EQ(a, b);
    EXPECT_NEAR(integratedLoudness(a, false), kEffectLoudness, 0.05) << "the effects' loudness";
    EXPECT_LE(20 * std::log10(peakOf(a)), kCeilingDb + 1e-4) << "under the ceiling";
    // The tone lasts 0.13 s; the silent rest of the buffer is cut off.
    EXPECT_NEAR(static_cast<double>(a.size()) / kSampleRate, 0.13, 0.01);
    EXPECT_LT(std::fabs(a.front()), 0.01);
    EXPECT_LT(std::fabs(a.back()), 0.01);

    Buffer other = renderSound(recipe("layer wave=noise adsr=0.001,0.05,0,0.02 seed=2\n"));
    Buffer same = renderSound(recipe("layer wave=noise adsr=0.001,0.05,0,0.02 seed=3\n"));
    // These two recipes differ in nothing but the seed, so equal output would mean that the seed
    // is ignored.
    EXPECT_NE(other, same);
}

TEST_F(SynthRecipe, ALoopingSoundHasExactlyItsLengthAndNoSeam) {
    // The 1.2 s hold outlasts the length plus the crossfade, 1.1 s, so there is still full sound
    // beyond the loop's end to blend into its start. The low cutoff keeps neighbouring samples
    // close together, which makes a bad seam stand out.
    auto r = recipe("sound length=1 loop=0.1\n"
                    "layer wave=noise hold=1.2 adsr=0.001,0,1,0.1 lp=300 gain=1\n");
    Buffer b = renderSound(r);
    ASSERT_EQ(b.size(), static_cast<std::size_t>(kSampleRate));
    float biggestStep = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(b[i] - b[i - 1]));
    // The step across the seam is judged against the largest step inside the sound, since noise
    // has no fixed slope to compare with; the 1 percent is slack.
    EXPECT_LE(std::fabs(b.front() - b.back()), biggestStep * 1.01f) << "the wrap from end to start is a jump";
}

TEST(SynthFinish, CrossfadeJoinsTheEndToTheStart) {
    Buffer b(1000);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(std::sin(i * 0.0123));
    const Buffer original = b;
    // The loop is 800 long and the blend 100. The start is mixed with what followed sample 799, so
    // playing on from the end into sample 0 is smooth, and from sample 100 on nothing may change.
    crossfadeLoop(b, 800, 100);
    ASSERT_EQ(b.size(), 800u);
    EXPECT_NEAR(b[0], original[800], 0.02); // the start continues the end
    for (std::size_t i = 100; i < 800; ++i)
        ASSERT_EQ(b[i], original[i]) << i;
}

TEST(SynthFinish, WavFilesAre16BitMono44100) {
    TempDir dir;
    auto path = (dir.path() / "x.wav").string();
    // The value 1.5 is out of range on purpose: it must be held at 32767, not wrap round to a
    // negative sample.
    writeWav(path, Buffer{0.0f, 0.5f, -1.0f, 1.5f, -0.25f});
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44u + 10u);
    // WAV numbers are stored low byte first; putting them together by hand keeps the check
    // independent of the machine's own byte order.
    auto u16 = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<unsigned>(u16(at) | (u16(at + 2) << 16)); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 + 10 - 8 = 46.
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1); // PCM
    EXPECT_EQ(u16(22), 1); // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 10u);
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, and -0.25 gives
    // -8191.75 and so -8192.
    const int expected[] = {0, 16384, -32767, 32767, -8192};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * static_cast<std::size_t>(i))), expected[i]) << i;
}

} // namespace
