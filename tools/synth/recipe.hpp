#pragma once
// Sound recipes: one `sound` line of settings (optional) and one `layer` line per sound source.
//   sound  [loudness=LUFS] [peak=-1] [group=NAME] [length=S] [loop=S] [legato=0.9]
//   layer  wave=sine|triangle|square|saw|noise|pluck  [note=C#5 | freq=Hz] [ratio=R] [detune=cents]
//          [at=S] [hold=S] [adsr=A,D,S,R] [gain=G] [duty=D] [slide=semitones[,S]]
//          [vibrato=Hz,semitones[,delay]] [tremolo=Hz,depth] [fm=ratio,index] [partials=a1,a2,...]
//          [lp=Hz[>Hz]] [hp=Hz[>Hz]] [q=Q] [ring=S] [bright=B] [seed=N] [repeat=N,S[,gain]]
// Times are seconds. The format is described for authors in assets/README.md.
#include <optional>
#include <string>
#include <vector>

namespace tools::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

struct Sweep {
    double from = 0, to = 0; // Hz; 0 = filter off
    bool on() const { return from > 0; }
};

struct Layer {
    Wave wave = Wave::Sine;
    std::optional<double> freq; // fixed pitch; none = the played note (A4 in a sound effect)
    double ratio = 1, detuneCents = 0;
    double at = 0;
    std::optional<double> hold; // gate length; none = the note's (instrument) or attack + decay (effect)
    double attack = 0.002, decay = 0.1, sustain = 1, release = 0.05;
    double gain = 1;
    double duty = 0.5;
    double slideSemitones = 0;
    std::optional<double> slideTime;
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    double fmRatio = 0, fmIndex = 0;
    std::vector<double> partials; // harmonic amplitudes of a sine, from the fundamental up
    Sweep lowpass, highpass;
    double q = 0.707;
    double ring = 1.5, bright = 0.5; // pluck: seconds to fade by 60 dB; brightness 0..1
    unsigned seed = 1;
    int repeatCount = 1;
    double repeatEvery = 0, repeatGain = 1;
};

struct SoundRecipe {
    std::string name;               // the file's stem (snd_coinCollect)
    std::optional<double> loudness; // LUFS the finished effect is levelled to; none = kEffectLoudness
    double peakDb = -1;             // the ceiling no sample of the finished sound passes, dBFS
    std::string group;              // the kind of effect (button, pickup, hazard, outcome), for its figures
    std::optional<double> length;
    double loopCrossfade = 0; // > 0: a seamless loop of `length` seconds
    double legato = 0.9;      // instruments: share of a note's length that the key is held
    std::vector<Layer> layers;
};

SoundRecipe parseSoundRecipe(const std::string& path);

// A note name (C4 = middle C, A4 = 440 Hz; # and b for sharp and flat) as a MIDI key number.
// nullopt when the text is not a note name.
std::optional<int> parseNoteName(const std::string& text);
double keyToHz(double key);

} // namespace tools::synth
