#pragma once
// Music recipes: instruments (sound recipes played at a pitch), patterns of notes and tracks that
// string patterns together. The piece loops: its end joins its start without a seam.
//   music       tempo=BPM [meter=4] [loudness=LUFS] [peak=-1]
//   instrument  NAME FILE [gain=G] [transpose=semitones]
//   pattern     NAME token...          (a repeated pattern line continues the pattern)
//   track       NAME instrument=I [gain=G] [transpose=N] [echo=beats,feedback,mix] [lp=Hz] : item...
// Tokens: C5/8 (a note and its length: /1 whole, /4 quarter, /8 eighth, /12 eighth triplet; a
// trailing . dots it, *N multiplies it), C4+E4+G4/2 (a chord), r/4 (a rest), x/8 (a hit at the
// instrument's own pitch), @0.7 after the length sets the velocity, | checks a bar line.
// Items: pattern names, NAME*N to repeat one.
#include <string>
#include <vector>

#include "synth/loudness.hpp"
#include "synth/recipe.hpp"
#include "synth/voice.hpp"

namespace tools::synth {

struct NoteEvent {
    double beat = 0, beats = 0; // start and length, in quarter notes
    std::vector<int> keys;      // MIDI keys; empty = a hit at the instrument's own pitch
    double velocity = 1;
};

struct Instrument {
    std::string name;
    SoundRecipe recipe;
    double gain = 1;
    int transpose = 0;
};

struct Track {
    std::string name;
    int instrument = -1;
    double gain = 1;
    int transpose = 0;
    double echoBeats = 0, echoFeedback = 0, echoMix = 0;
    double lowpass = 0;
    std::vector<NoteEvent> notes;
    double lengthBeats = 0;
};

struct MusicRecipe {
    std::string name;
    double tempo = 120;
    int meter = 4;
    double loudness = kMusicLoudness; // LUFS the loop is levelled to
    double peakDb = -1;               // the ceiling no sample passes, dBFS
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
    double loopBeats = 0;
    double seconds() const { return loopBeats * 60 / tempo; }
};

// Instrument files are looked up in the recipe's folder's instruments/ folder, then beside the
// recipe. Throws ToolError "file:line: ..." for bad lines, unknown names, bar lines off the beat
// and tracks of unequal or unfinished-bar lengths.
MusicRecipe parseMusicRecipe(const std::string& path);

// Parses one pattern's tokens into notes from beat 0; returns the pattern's length in beats.
double parsePatternTokens(const std::vector<std::string>& tokens, int meter, std::vector<NoteEvent>& out,
                          double startBeat);

// The whole loop, its tail folded into its start, at the tracks' own levels.
Buffer mixMusic(const MusicRecipe& m);
// The same, levelled to the piece's loudness under its ceiling: what the game plays.
Buffer renderMusic(const MusicRecipe& m);

// Adds everything past `length` samples back onto the start (as it sounds when the loop repeats)
// and cuts the buffer to `length`.
void foldTail(Buffer& b, std::size_t length);

} // namespace tools::synth
