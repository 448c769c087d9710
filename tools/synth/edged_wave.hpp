#pragma once
// Square, saw and triangle waves without aliasing, also while their pitch slides or wobbles. The
// plain waves jump (square, saw) or turn a corner (triangle) between two samples; sampled as they
// are, every harmonic above half the sample rate folds back under it, heard as whistles that move
// against a slide. Here each jump and corner is replaced, where it falls between the samples, by
// a band-limited one: a step (BLEP) or a ramp (BLAMP) made from a Kaiser-windowed sinc.
#include <vector>

#include "synth/recipe.hpp"

namespace tools::synth {

// The wave at full level (-1..1), one value a sample, its phase starting at 0 and advancing by
// `cycles[i]` (the pitch over the sample rate) after sample i. `duty`: the square's pulse width.
std::vector<double> renderEdgedWave(Wave wave, const std::vector<double>& cycles, double duty);

} // namespace tools::synth
