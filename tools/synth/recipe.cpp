/*
 * Reads the sound recipe format and converts note names to pitches. parseSoundRecipe walks the
 * lines, hands each to parseSoundLine or parseLayer, adds the file and line to their errors, and
 * then checks what only the whole file can show. The small helpers at the top turn one value into
 * checked numbers, so a bad value stops the parse instead of reaching the renderer. parseNoteName
 * and keyToHz are also used by the music code, for its tokens and transposed notes.
 */
#include "synth/recipe.hpp"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "common/line_words.hpp"
#include "common/tool_error.hpp"

namespace tools::synth {
namespace {

// Equal limits name a single count in the message ("adsr takes 4 numbers"), different ones a range
// ("slide takes 1 to 2 numbers").
std::vector<double> numbers(const std::string& v, const std::string& key, std::size_t minN,
                            std::size_t maxN) {
    auto list = parseNumberList(v, ',', key);
    if (list.size() < minN || list.size() > maxN)
        throw ToolError(key + " takes " + std::to_string(minN) +
                        (maxN > minN ? " to " + std::to_string(maxN) : std::string()) + " numbers");
    return list;
}

double positive(const std::string& v, const std::string& key) {
    double x = parseNumber(v, key);
    if (x <= 0) throw ToolError(key + " must be above zero");
    return x;
}

// A single value makes a constant sweep: 800 gives from and to 800, while 200>2000 gives both
// ends. Zero is refused because Sweep uses it for a filter that is off, which is done by leaving
// the setting out.
Sweep parseSweep(const std::string& v, const std::string& key) {
    auto gt = v.find('>');
    Sweep s;
    s.from = positive(v.substr(0, gt), key);
    s.to = gt == std::string::npos ? s.from : positive(v.substr(gt + 1), key);
    return s;
}

// Returns Hz, so note= and freq= fill the same field and the later one on the line wins.
double parsePitch(const std::string& v) {
    auto key = parseNoteName(v);
    if (!key) throw ToolError("'" + v + "' is not a note name (such as C4, F#5, Bb3)");
    return keyToHz(*key);
}

Layer parseLayer(const std::vector<std::string>& w, std::size_t index) {
    Layer l;
    // Gives each layer its own default seed that stays the same on every run: 1, 7920, 15839 and
    // so on. A seed= setting replaces it.
    l.seed = static_cast<unsigned>(1 + index * 7919);
    for (std::size_t i = 1; i < w.size(); ++i) {
        auto kv = splitKeyValue(w[i]);
        if (!kv) throw ToolError("'" + w[i] + "' is not key=value");
        const std::string& k = kv->key;
        const std::string& v = kv->value;
        if (k == "wave") {
            if (v == "sine")
                l.wave = Wave::Sine;
            else if (v == "triangle")
                l.wave = Wave::Triangle;
            else if (v == "square")
                l.wave = Wave::Square;
            else if (v == "saw")
                l.wave = Wave::Saw;
            else if (v == "noise")
                l.wave = Wave::Noise;
            else if (v == "pluck")
                l.wave = Wave::Pluck;
            else
                throw ToolError("unknown wave '" + v + "'");
        } else if (k == "note") {
            l.freq = parsePitch(v);
        } else if (k == "freq") {
            l.freq = positive(v, k);
        } else if (k == "ratio") {
            l.ratio = positive(v, k);
        } else if (k == "detune") {
            l.detuneCents = parseNumber(v, k);
        } else if (k == "at") {
            l.at = parseNumber(v, k);
            if (l.at < 0) throw ToolError("at must not be negative");
        } else if (k == "hold") {
            // Zero is a real value here and differs from leaving hold out, which keeps the
            // optional empty.
            l.hold = parseNumber(v, k);
            if (*l.hold < 0) throw ToolError("hold must not be negative");
        } else if (k == "adsr") {
            auto a = numbers(v, k, 4, 4);
            l.attack = a[0];
            l.decay = a[1];
            l.sustain = a[2];
            l.release = a[3];
            // The third number is a level and not a time, hence its own range.
            if (l.attack < 0 || l.decay < 0 || l.release < 0 || l.sustain < 0 || l.sustain > 1)
                throw ToolError("adsr: times must not be negative and the sustain level must be 0..1");
        } else if (k == "gain") {
            l.gain = parseNumber(v, k);
        } else if (k == "duty") {
            l.duty = parseNumber(v, k);
            if (l.duty <= 0 || l.duty >= 1) throw ToolError("duty must be between 0 and 1");
        } else if (k == "slide") {
            // With one number slideTime stays empty. The semitones are not limited in sign, so a
            // slide can go down.
            auto a = numbers(v, k, 1, 2);
            l.slideSemitones = a[0];
            if (a.size() > 1) l.slideTime = a[1];
        } else if (k == "vibrato") {
            auto a = numbers(v, k, 2, 3);
            l.vibratoRate = a[0];
            l.vibratoDepth = a[1];
            if (a.size() > 2) l.vibratoDelay = a[2];
        } else if (k == "tremolo") {
            auto a = numbers(v, k, 2, 2);
            l.tremoloRate = a[0];
            l.tremoloDepth = a[1];
        } else if (k == "fm") {
            auto a = numbers(v, k, 2, 2);
            l.fmRatio = a[0];
            l.fmIndex = a[1];
        } else if (k == "partials") {
            l.partials = numbers(v, k, 1, 32);
        } else if (k == "lp") {
            l.lowpass = parseSweep(v, k);
        } else if (k == "hp") {
            l.highpass = parseSweep(v, k);
        } else if (k == "q") {
            l.q = positive(v, k);
        } else if (k == "ring") {
            l.ring = positive(v, k);
        } else if (k == "bright") {
            l.bright = parseNumber(v, k);
            if (l.bright < 0 || l.bright > 1) throw ToolError("bright must be 0..1");
        } else if (k == "seed") {
            // A negative number wraps round to a large unsigned seed.
            l.seed = static_cast<unsigned>(parseInt(v, k));
        } else if (k == "repeat") {
            auto a = numbers(v, k, 2, 3);
            // The cast drops the fraction before the range check: 2.9 counts as 2, and 0.5 becomes
            // 0 and is refused.
            l.repeatCount = static_cast<int>(a[0]);
            l.repeatEvery = a[1];
            if (a.size() > 2) l.repeatGain = a[2];
            if (l.repeatCount < 1 || l.repeatCount > 1000 || l.repeatEvery < 0)
                throw ToolError("repeat needs a count of 1..1000 and a non-negative interval");
        } else {
            throw ToolError("unknown layer setting '" + k + "'");
        }
    }
    return l;
}

void parseSoundLine(SoundRecipe& r, const std::vector<std::string>& w) {
    for (std::size_t i = 1; i < w.size(); ++i) {
        auto kv = splitKeyValue(w[i]);
        if (!kv) throw ToolError("'" + w[i] + "' is not key=value");
        if (kv->key == "peak")
            r.peakDb = parseNumber(kv->value, "peak");
        else if (kv->key == "loudness")
            r.loudness = parseNumber(kv->value, "loudness");
        else if (kv->key == "group")
            r.group = kv->value;
        else if (kv->key == "length")
            r.length = positive(kv->value, "length");
        else if (kv->key == "loop")
            r.loopCrossfade = positive(kv->value, "loop");
        else if (kv->key == "legato")
            r.legato = positive(kv->value, "legato");
        else
            throw ToolError("unknown sound setting '" + kv->key + "'");
    }
    // 0 dB is full scale, beyond which writeWav would clip the samples. The check also runs when
    // the line sets no peak, and the default of -1 passes it.
    if (r.peakDb > 0) throw ToolError("peak must be at most 0 dB");
}

} // namespace

// The `sound` line is optional, but there may be only one and it must come before the layers.
// Errors found after the loop concern the whole recipe and carry the path without a line number.
SoundRecipe parseSoundRecipe(const std::string& path) {
    SoundRecipe r;
    r.name = std::filesystem::path(path).stem().string();
    bool haveSound = false;
    for (const auto& line : readWordLines(path)) {
        try {
            const auto& w = line.words;
            if (w[0] == "sound") {
                if (haveSound) throw ToolError("only one 'sound' line is allowed");
                if (!r.layers.empty()) throw ToolError("the 'sound' line must come before the layers");
                haveSound = true;
                parseSoundLine(r, w);
            } else if (w[0] == "layer") {
                // The number of layers read so far is the new layer's index, from which its seed
                // is made.
                r.layers.push_back(parseLayer(w, r.layers.size()));
            } else {
                throw ToolError("a line starts with 'sound' or 'layer', not '" + w[0] + "'");
            }
        } catch (const ToolError& e) {
            throw ToolError(where(path, line.number) + e.what());
        }
    }
    if (r.layers.empty()) throw ToolError(path + ": the recipe has no layer");
    if (r.loopCrossfade > 0) {
        // renderSound reads the length of a looping sound without testing it, so it has to be
        // present from here on.
        if (!r.length) throw ToolError(path + ": a looping sound needs length=S");
        // With length=2, loop=1 is still accepted and loop=1.1 is not. The blended start therefore
        // never reaches the second half of the loop.
        if (r.loopCrossfade * 2 > *r.length)
            throw ToolError(path + ": the loop crossfade is longer than half the sound");
    }
    return r;
}

// Letters count semitones up from C, where the octave number changes. C#5 is 0 + 1 + 12 * 6 = 73
// and Bb3 is 11 - 1 + 12 * 4 = 58. The letter may be in either case, but a flat is a small b.
std::optional<int> parseNoteName(const std::string& text) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.size() < 2) return std::nullopt;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semis = base[letter - 'A'];
    std::size_t i = 1;
    // An accidental may leave the octave, and the sum still comes out right: B#4 is 12 + 60 = 72,
    // the same key as C5.
    if (text[i] == '#') {
        ++semis;
        ++i;
    } else if (text[i] == 'b') {
        --semis;
        ++i;
    }
    std::string octave = text.substr(i);
    if (octave.empty()) return std::nullopt;
    // std::stoi would stop quietly at the first character that is not a digit, so text such as 4x
    // is turned away here.
    for (std::size_t k = 0; k < octave.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(octave[k])) && !(k == 0 && octave[k] == '-'))
            return std::nullopt;
    int oct = std::stoi(octave);
    if (oct < -1 || oct > 9) return std::nullopt;
    return 12 * (oct + 1) + semis;
}

// Each 12 keys double the frequency: 69 gives 440, 81 gives 880 and 60 about 261.6 Hz.
double keyToHz(double key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

} // namespace tools::synth
