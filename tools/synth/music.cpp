/*
 * Turns a text score into a finished loop of samples. parseMusicRecipe reads the lines in one
 * pass, loading each instrument's sound recipe and checking patterns as they come, then lays out
 * the tracks' items as notes with absolute beats through parsePatternTokens. mixMusic renders
 * those notes, mixes them track by track and wraps what rings past the end onto the start;
 * renderMusic levels the result. Time is counted in quarter-note beats until mixMusic converts it
 * with the tempo. The mixing relies on the parser's checks: a valid instrument index, a tempo
 * above zero and tracks of equal length.
 */
#include "synth/music.hpp"

#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "common/line_words.hpp"
#include "common/tool_error.hpp"
#include "synth/loudness.hpp"
#include "synth/sound_render.hpp"

namespace fs = std::filesystem;

namespace tools::synth {
namespace {

// A length such as 4/12 of a whole note has no exact binary value, so sums of lengths are compared
// with this slack.
constexpr double kEps = 1e-6;

std::string beatsText(double beats, int meter) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3g bars", beats / meter);
    return buf;
}

// The multiplier is cut off first, then one trailing dot, so the dot goes before the star: 8.*3
// gives 4/8 * 1.5 * 3 = 2.25 beats.
double parseLength(const std::string& text, const std::string& token) {
    // N[.][*M]
    std::string s = text;
    double mul = 1;
    if (auto star = s.find('*'); star != std::string::npos) {
        mul = parseNumber(s.substr(star + 1), token);
        s = s.substr(0, star);
    }
    bool dotted = !s.empty() && s.back() == '.';
    if (dotted) s.pop_back();
    double n = parseNumber(s, token);
    if (n <= 0 || mul <= 0) throw ToolError("'" + token + "' has no length");
    return 4.0 / n * (dotted ? 1.5 : 1) * mul;
}

void parseMusicLine(MusicRecipe& m, const std::vector<std::string>& w) {
    for (std::size_t i = 1; i < w.size(); ++i) {
        auto kv = splitKeyValue(w[i]);
        if (!kv) throw ToolError("'" + w[i] + "' is not key=value");
        if (kv->key == "tempo")
            m.tempo = parseNumber(kv->value, "tempo");
        else if (kv->key == "meter")
            m.meter = parseInt(kv->value, "meter");
        else if (kv->key == "peak")
            m.peakDb = parseNumber(kv->value, "peak");
        else if (kv->key == "loudness")
            m.loudness = parseNumber(kv->value, "loudness");
        else
            throw ToolError("unknown music setting '" + kv->key + "'");
    }
    // Checked after the loop, so the limits hold whatever order the settings come in. Tempo and
    // meter both become divisors later.
    if (m.tempo < 20 || m.tempo > 400) throw ToolError("tempo must be 20..400 beats a minute");
    if (m.meter < 1 || m.meter > 16) throw ToolError("meter must be 1..16 beats a bar");
}

} // namespace

// Appends to `out` and leaves what is there alone. Positions are counted from the pattern's own
// start, and startBeat is added only to the stored notes: a note one beat into a pattern placed at
// beat 8 gets beat 9, while bar lines are still checked against 1.
double parsePatternTokens(const std::vector<std::string>& tokens, int meter, std::vector<NoteEvent>& out,
                          double startBeat) {
    double pos = 0;
    for (const auto& tok : tokens) {
        if (tok == "|") {
            double bars = pos / meter;
            if (std::fabs(bars - std::round(bars)) > kEps)
                throw ToolError("a bar line falls " + beatsText(pos, meter) +
                                " into the pattern, off the bar");
            continue;
        }
        auto slash = tok.find('/');
        if (slash == std::string::npos) throw ToolError("'" + tok + "' has no length (such as C5/8)");
        std::string pitches = tok.substr(0, slash), len = tok.substr(slash + 1);
        NoteEvent e;
        if (auto at = len.find('@'); at != std::string::npos) {
            e.velocity = parseNumber(len.substr(at + 1), tok);
            if (e.velocity < 0 || e.velocity > 2) throw ToolError("'" + tok + "': velocity must be 0..2");
            len = len.substr(0, at);
        }
        e.beats = parseLength(len, tok);
        e.beat = startBeat + pos;
        // Moves on before the rest check, so a rest takes up time without leaving an event.
        pos += e.beats;
        if (pitches == "r") continue;
        // A hit keeps its key list empty; mixMusic fills in the key.
        if (pitches != "x") {
            std::size_t start = 0;
            while (true) {
                auto plus = pitches.find('+', start);
                // The last name has no plus after it, and npos as the count then takes the rest of
                // the text. C4+E4+G4 yields keys 60, 64 and 67; an empty name, as in C4+, is
                // refused by parseNoteName.
                std::string one = pitches.substr(start, plus == std::string::npos ? plus : plus - start);
                auto key = parseNoteName(one);
                if (!key) throw ToolError("'" + one + "' in '" + tok + "' is not a note name");
                e.keys.push_back(*key);
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        out.push_back(std::move(e));
    }
    return pos;
}

// Works in two stages. The first only collects each track's item names, so a track may use a
// pattern that is defined or continued further down. The second expands them once all patterns and
// the final meter are known. Instruments, in contrast, must stand above the tracks that name them.
MusicRecipe parseMusicRecipe(const std::string& path) {
    MusicRecipe m;
    m.name = fs::path(path).stem().string();
    const fs::path folder = fs::path(path).parent_path();
    struct Pattern {
        std::vector<std::string> tokens;
    };
    std::map<std::string, Pattern> patterns;
    // Gives a track's position in m.tracks; trackItems and trackLine grow in step with that vector
    // and share its index.
    std::map<std::string, std::size_t> trackIndex;
    std::vector<std::vector<std::pair<std::string, int>>> trackItems; // pattern, line
    std::vector<int> trackLine;

    for (const auto& line : readWordLines(path)) {
        try {
            const auto& w = line.words;
            const std::string& kind = w[0];
            if (kind == "music") {
                parseMusicLine(m, w);
            } else if (kind == "instrument") {
                if (w.size() < 3) throw ToolError("instrument NAME FILE [gain=G] [transpose=N]");
                Instrument in;
                in.name = w[1];
                for (const auto& other : m.instruments)
                    if (other.name == in.name)
                        throw ToolError("instrument '" + in.name + "' is defined twice");
                fs::path file = folder / "instruments" / w[2];
                if (!fs::exists(file)) file = folder / w[2];
                if (!fs::exists(file)) throw ToolError("instrument file '" + w[2] + "' does not exist");
                in.recipe = parseSoundRecipe(file.string());
                for (std::size_t i = 3; i < w.size(); ++i) {
                    auto kv = splitKeyValue(w[i]);
                    if (!kv) throw ToolError("'" + w[i] + "' is not key=value");
                    if (kv->key == "gain")
                        in.gain = parseNumber(kv->value, "gain");
                    else if (kv->key == "transpose")
                        in.transpose = parseInt(kv->value, "transpose");
                    else
                        throw ToolError("unknown instrument setting '" + kv->key + "'");
                }
                m.instruments.push_back(std::move(in));
            } else if (kind == "pattern") {
                if (w.size() < 2) throw ToolError("pattern NAME token...");
                auto& p = patterns[w[1]];
                // Parses the whole pattern again on each continuation line, because a bar line's
                // place depends on all tokens before it. The check uses the meter read so far, so
                // a line that changes the meter belongs above patterns with bar lines.
                p.tokens.insert(p.tokens.end(), w.begin() + 2, w.end());
                std::vector<NoteEvent> scratch;
                parsePatternTokens(p.tokens, m.meter, scratch, 0); // report bad tokens on their line
            } else if (kind == "track") {
                if (w.size() < 2) throw ToolError("track NAME [settings] : item...");
                // A repeated name finds the earlier track: new settings overwrite the old ones,
                // new items are appended, and trackLine keeps the first line for messages about
                // the track as a whole.
                auto [it, added] = trackIndex.try_emplace(w[1], m.tracks.size());
                if (added) {
                    m.tracks.push_back({});
                    m.tracks.back().name = w[1];
                    trackItems.emplace_back();
                    trackLine.push_back(line.number);
                }
                Track& t = m.tracks[it->second];
                std::size_t i = 2;
                for (; i < w.size() && w[i] != ":"; ++i) {
                    auto kv = splitKeyValue(w[i]);
                    if (!kv) throw ToolError("'" + w[i] + "' is not key=value (items follow a ':')");
                    const auto& [k, v] = *kv;
                    if (k == "instrument") {
                        // Cleared first, so an unknown name is noticed even if an earlier setting
                        // had already chosen an instrument.
                        t.instrument = -1;
                        for (std::size_t n = 0; n < m.instruments.size(); ++n)
                            if (m.instruments[n].name == v) t.instrument = static_cast<int>(n);
                        if (t.instrument < 0) throw ToolError("no instrument '" + v + "' is defined above");
                    } else if (k == "gain") {
                        t.gain = parseNumber(v, k);
                    } else if (k == "transpose") {
                        t.transpose = parseInt(v, k);
                    } else if (k == "lp") {
                        t.lowpass = parseNumber(v, k);
                    } else if (k == "echo") {
                        auto e = parseNumberList(v, ',', k);
                        if (e.size() != 3 || e[0] <= 0 || e[1] < 0 || e[1] >= 0.95)
                            throw ToolError("echo=beats,feedback,mix (feedback below 0.95)");
                        t.echoBeats = e[0];
                        t.echoFeedback = e[1];
                        t.echoMix = e[2];
                    } else {
                        throw ToolError("unknown track setting '" + k + "'");
                    }
                }
                // Steps over the colon. Without one, i is already at the end and the loop does not
                // run, so a line may carry settings alone.
                for (++i; i < w.size(); ++i)
                    trackItems[it->second].push_back({w[i], line.number});
            } else {
                throw ToolError("a line starts with music, instrument, pattern or track, not '" + kind + "'");
            }
        } catch (const ToolError& e) {
            // An error inside an instrument file already names its own file and line; this puts
            // the score's line in front of it.
            throw ToolError(where(path, line.number) + e.what());
        }
    }

    if (m.tracks.empty()) throw ToolError(path + ": the piece has no track");
    for (std::size_t ti = 0; ti < m.tracks.size(); ++ti) {
        Track& t = m.tracks[ti];
        std::string at = where(path, trackLine[ti]) + "track '" + t.name + "': ";
        if (t.instrument < 0) throw ToolError(at + "instrument=NAME is missing");
        for (const auto& [item, lineNo] : trackItems[ti]) {
            std::string name = item;
            int times = 1;
            if (auto star = item.find('*'); star != std::string::npos) {
                name = item.substr(0, star);
                times = parseInt(item.substr(star + 1), item);
                if (times < 1) throw ToolError(where(path, lineNo) + "'" + item + "' repeats less than once");
            }
            auto p = patterns.find(name);
            if (p == patterns.end()) throw ToolError(where(path, lineNo) + "no pattern '" + name + "'");
            // The length so far is passed as the start before the sum is updated: a 4-beat pattern
            // with *3 starts at 0, 4 and 8 and leaves a length of 12.
            for (int k = 0; k < times; ++k)
                t.lengthBeats += parsePatternTokens(p->second.tokens, m.meter, t.notes, t.lengthBeats);
        }
        double bars = t.lengthBeats / m.meter;
        // The first test catches tracks without items or with empty patterns only, whose zero
        // length would pass as a whole number of bars.
        if (t.lengthBeats <= 0 || std::fabs(bars - std::round(bars)) > kEps)
            throw ToolError(at + "it lasts " + beatsText(t.lengthBeats, m.meter) +
                            "; a loop must end on a bar line");
        // The first track sets the length of the piece and the later ones must match it.
        if (ti == 0)
            m.loopBeats = t.lengthBeats;
        else if (std::fabs(t.lengthBeats - m.loopBeats) > kEps)
            throw ToolError(at + "it lasts " + beatsText(t.lengthBeats, m.meter) + " but track '" +
                            m.tracks[0].name + "' lasts " + beatsText(m.loopBeats, m.meter));
    }
    return m;
}

// The modulo lets a tail longer than the loop wrap several times: with length 100, sample 250
// lands on 50. A shorter buffer is padded with silence, and length 0 leaves it untouched, as the
// modulo would divide by zero.
void foldTail(Buffer& b, std::size_t length) {
    if (length == 0) return;
    for (std::size_t i = length; i < b.size(); ++i)
        b[i % length] += b[i];
    b.resize(length, 0.0f);
}

Buffer mixMusic(const MusicRecipe& m) {
    const double spb = 60.0 / m.tempo;
    const std::size_t loop = toSamples(m.loopBeats * spb);
    // A note played twice the same way sounds the same: render it once.
    std::map<std::tuple<int, int, std::size_t, double>, Buffer> cache;
    Buffer mix(loop, 0.0f);
    for (const auto& t : m.tracks) {
        const Instrument& ins = m.instruments[static_cast<std::size_t>(t.instrument)];
        Buffer track(loop, 0.0f);
        for (const auto& e : t.notes) {
            // The key is held for the instrument's share of the note: a quarter at tempo 120 lasts
            // 0.5 s, so legato 0.9 gives 0.45 s.
            const double gate = e.beats * spb * ins.recipe.legato;
            std::vector<int> keys = e.keys;
            if (keys.empty()) keys.push_back(69); // a hit: the instrument's own pitch (A4 = as written)
            for (int key : keys) {
                int k = key + t.transpose + ins.transpose;
                // The key is taken after both transpositions and the gate in samples, so tracks
                // with the same instrument can share a rendering. Gains are left out because they
                // are applied to the whole track at the end.
                auto id = std::make_tuple(t.instrument, k, toSamples(gate), e.velocity);
                auto it = cache.find(id);
                if (it == cache.end())
                    it = cache.emplace(id, renderLayers(ins.recipe.layers, keyToHz(k), gate, e.velocity))
                             .first;
                // Each start is worked out from its own beat, not from the previous note, so
                // rounding to samples does not build up over the piece.
                mixInto(track, it->second, toSamples(e.beat * spb));
            }
        }
        if (t.lowpass > 0) {
            // A gentle one-pole low-pass over the whole track.
            double c = 1 - std::exp(-2 * 3.14159265358979 * t.lowpass / kSampleRate), y = 0;
            // y moves a fraction c of the way to each sample: at 44.1 kHz, lp=1000 gives c of
            // about 0.13. This runs before the echo, so the repeats are filtered too.
            for (auto& s : track)
                s = static_cast<float>(y += c * (s - y));
        }
        if (t.echoMix > 0) {
            // At least one sample, since a delay of zero would make the loop below read the wet
            // value it is computing.
            const std::size_t d = std::max<std::size_t>(1, toSamples(t.echoBeats * spb));
            // Counts the repeats until the feedback has fallen to a thousandth (60 dB): 0.5 gives
            // 9.97, so 10. The lower bound of 1e-3 keeps the logarithm finite at zero feedback.
            const double repeats = std::ceil(std::log(1e-3) / std::log(std::max(t.echoFeedback, 1e-3)));
            // Makes room for the echoes past the loop's end, at most 12 seconds; foldTail later
            // brings them round to the start.
            track.resize(track.size() +
                             std::min<std::size_t>(d * static_cast<std::size_t>(repeats + 1), toSamples(12)),
                         0.0f);
            Buffer wet(track.size(), 0.0f);
            // The wet signal feeds on itself, so the track must stay dry until this loop is done.
            // With feedback 0.5 and mix 0.4 the repeats come at 0.4, 0.2 and 0.1.
            for (std::size_t i = d; i < track.size(); ++i)
                wet[i] = static_cast<float>(track[i - d] + t.echoFeedback * wet[i - d]);
            for (std::size_t i = 0; i < track.size(); ++i)
                track[i] += static_cast<float>(t.echoMix * wet[i]);
        }
        mixInto(mix, track, 0, t.gain * ins.gain);
    }
    // Must come before the fold: the filter starts from rest, and after the fold the start of the
    // loop already holds the ringing tail.
    removeDc(mix);
    foldTail(mix, loop);
    return mix;
}

// Levels after the fold, so the tail's share of the loudness is measured too. The last argument is
// the one renderSound sets for looping sounds.
Buffer renderMusic(const MusicRecipe& m) {
    Buffer mix = mixMusic(m);
    levelLoudness(mix, m.loudness, m.peakDb, true);
    return mix;
}

} // namespace tools::synth
