#pragma once
// Loudness as a listener hears it, not peaks: the integrated loudness of a sound in LUFS, K-weighted
// (a high shelf for the head and a low cut) and gated (400 ms blocks a quarter apart; blocks below
// -70 LUFS, then those more than 10 LU under the rest, are not counted), so that two sounds of the
// same figure sound equally loud. The game levels every music loop to one figure and every sound
// effect to another, louder one; a limiter then keeps the peaks under a ceiling.
#include "synth/voice.hpp"

namespace tools::synth {

// Every music loop is levelled to one loudness and every sound effect to another, well above it
// (the game also plays music at its music volume, half by default), so effects sit clearly over
// the music. Peaks stay at -1 dBFS at most.
constexpr double kMusicLoudness = -20;
constexpr double kEffectLoudness = -15;
constexpr double kCeilingDb = -1;

// The integrated loudness, LUFS; -200 for silence. A `loop` is measured as it plays, over and over:
// its blocks wrap round its end. A sound shorter than one block is one block.
double integratedLoudness(const Buffer& b, bool loop);

// The mean level of a stretch of samples, dBFS (RMS); -200 for silence.
double rmsDb(const float* samples, std::size_t n);

// Scales the sound to `lufs`, then lowers its loudest moments (a 2 ms look-ahead limiter with a
// 60 ms release, round the end of a loop) so that no sample passes `ceilingDb`.
void levelLoudness(Buffer& b, double lufs, double ceilingDb, bool loop);

} // namespace tools::synth
