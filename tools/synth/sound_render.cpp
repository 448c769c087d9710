/*
 * Turns a sound recipe into a finished effect and writes samples as a WAV file. renderSound mixes
 * the layers, removes the drift, then either blends the sound into a loop or cuts and fades its
 * end, and levels it last. removeDc also serves the music mix.
 */
#include "synth/sound_render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "common/tool_error.hpp"
#include "synth/loudness.hpp"

namespace tools::synth {

Buffer renderSound(const SoundRecipe& r) {
    Buffer b = renderLayers(r.layers, 440.0, std::nullopt, 1.0);
    removeDc(b);
    // parseSoundRecipe guarantees a length whenever there is a crossfade.
    if (r.loopCrossfade > 0) {
        crossfadeLoop(b, toSamples(*r.length), toSamples(r.loopCrossfade));
    } else {
        if (r.length) {
            b.resize(toSamples(*r.length), 0.0f);
        } else {
            // Drop the inaudible tail the envelopes leave.
            float peak = 0;
            for (float s : b)
                peak = std::max(peak, std::fabs(s));
            std::size_t end = b.size();
            // The test includes equality, so an all-silent buffer shrinks to nothing.
            while (end > 0 && std::fabs(b[end - 1]) <= peak * 1e-4f)
                --end;
            b.resize(end);
        }
        // Comes after the cut, which may leave a step that would click.
        fadeOut(b, 0.003);
    }
    levelLoudness(b, r.loudness.value_or(kEffectLoudness), r.peakDb, r.loopCrossfade > 0);
    return b;
}

void removeDc(Buffer& b) {
    // One-pole high-pass at about 10 Hz: far below anything musical.
    const double r = 1 - 2 * std::numbers::pi * 10.0 / kSampleRate;
    double x1 = 0, y1 = 0;
    for (auto& s : b) {
        // A constant input cancels in s - x1, and what is left in y1 dies away by the factor r.
        double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void fadeOut(Buffer& b, double seconds) {
    std::size_t n = std::min(b.size(), toSamples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        // Reaches 1 on the last sample, which becomes exactly zero: four samples are scaled by
        // 0.75, 0.5, 0.25 and 0.
        double x = static_cast<double>(i + 1) / static_cast<double>(n); // 1/n .. 1
        b[b.size() - n + i] = static_cast<float>(b[b.size() - n + i] * (1 - x));
    }
}

void crossfadeLoop(Buffer& b, std::size_t length, std::size_t crossfade) {
    if (b.size() < length + crossfade) b.resize(length + crossfade, 0.0f);
    for (std::size_t i = 0; i < crossfade; ++i) {
        double w = (static_cast<double>(i) + 0.5) / static_cast<double>(crossfade) * std::numbers::pi / 2;
        // The start opens almost wholly as the sample that followed the loop's end, so the jump
        // back continues the wave. The squares of the sine and cosine add up to 1, which keeps the
        // power even.
        b[i] = static_cast<float>(b[i] * std::sin(w) + b[length + i] * std::cos(w));
    }
    b.resize(length);
}

void writeWav(const std::string& path, const Buffer& b) {
    auto tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        if (!out) throw ToolError(path + ": cannot write the file");
        // Writes the low byte first, as WAV requires, whatever the machine's byte order.
        auto u32 = [&](std::uint32_t v) {
            char c[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 24)};
            out.write(c, 4);
        };
        auto u16 = [&](std::uint16_t v) {
            char c[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
            out.write(c, 2);
        };
        const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
        out.write("RIFF", 4);
        // Counts everything after this field: 36 header bytes plus the data, so 1000 samples give
        // 2036.
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(kSampleRate);
        u32(kSampleRate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataBytes);
        std::vector<char> bytes(b.size() * 2);
        for (std::size_t i = 0; i < b.size(); ++i) {
            // Clamping first keeps the result within -32767..32767, which fits 16 bits.
            long v = std::lround(std::clamp(static_cast<double>(b[i]), -1.0, 1.0) * 32767.0);
            auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
            bytes[2 * i] = static_cast<char>(s & 0xff);
            bytes[2 * i + 1] = static_cast<char>(s >> 8);
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw ToolError(path + ": cannot write the file");
    }
    // The block above has closed the stream by now. An error thrown there leaves an earlier file
    // at this path as it was.
    std::filesystem::rename(tmp, path);
}

} // namespace tools::synth
