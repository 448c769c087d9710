#pragma once
// Renders recipe layers into sample buffers (mono, 44.1 kHz, floating point, unnormalised).
#include <cstddef>
#include <optional>
#include <vector>

#include "synth/recipe.hpp"

namespace tools::synth {

constexpr int kSampleRate = 44100;
using Buffer = std::vector<float>;

inline std::size_t toSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

// The level of an ADSR envelope `t` seconds after the key went down, the key being released at
// `gate` seconds; the attack rises on a half cosine (no corner at either end), decay and release
// fall on a curve that starts fast. Attacks under 3 ms and releases under 5 ms are lengthened to that.
double envelopeAt(const Layer& l, double gate, double t);

// How long a layer sounds with the key held `gate` seconds (release included).
double layerLength(const Layer& l, double gate);

// One layer, once, without its start offset or repeats. `baseHz` is the played pitch (ignored when
// the layer fixes its own); `gate` is how long the key is held when the layer has no hold.
Buffer renderLayer(const Layer& l, double baseHz, double gate, double velocity);

// All layers summed at their start offsets, with their repeats. `gate` none = each layer's own
// hold, or its attack plus decay (a sound effect).
Buffer renderLayers(const std::vector<Layer>& layers, double baseHz, std::optional<double> gate,
                    double velocity);

// dst[offset + i] += gain * src[i], growing dst as needed.
void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain = 1);

} // namespace tools::synth
