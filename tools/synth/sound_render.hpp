#pragma once
// Finished sound effects: the layers mixed, looped or trimmed, faded at the ends and levelled to the
// effects' loudness.
#include <string>

#include "synth/recipe.hpp"
#include "synth/voice.hpp"

namespace tools::synth {

Buffer renderSound(const SoundRecipe& r);

// Removes any slow drift away from zero (a thump that starts on one side of the wave leaves some),
// which would otherwise waste headroom and thump when the sound starts or stops.
void removeDc(Buffer& b);

// Makes the last `seconds` of the buffer fall smoothly to silence.
void fadeOut(Buffer& b, double seconds);

// Turns the buffer into a seamless loop of `length` samples: the `crossfade` samples that follow
// the loop's end are blended into its start with equal-power curves.
void crossfadeLoop(Buffer& b, std::size_t length, std::size_t crossfade);

// Writes 16-bit mono PCM at 44.1 kHz through a temporary file and a rename.
void writeWav(const std::string& path, const Buffer& b);

} // namespace tools::synth
