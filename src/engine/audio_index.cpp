/*
 * Turns index text into entries in two steps. The outer shape is checked first with plain error
 * returns; then entryOf converts one entry at a time and throws BadEntry at the first fault.
 * parseAudioIndex catches that, adds the file and the sound to the message and empties the output,
 * so a caller gets the whole list or nothing. readAudioIndex puts the disk read in front of the
 * same parser.
 */
#include "engine/audio_index.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Holds the end of a sentence; the catch in parseAudioIndex puts the file and the sound's name
// before it.
struct BadEntry {
    std::string why;
};

std::string shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

AudioIndexEntry entryOf(std::string name, const Json& e) {
    AudioIndexEntry out;
    out.name = std::move(name);
    if (e.is_string()) {
        out.file = e.get<std::string>();
        return out;
    }
    if (!e.is_object()) throw BadEntry{"is neither a file name nor an object"};
    if (const auto f = e.find("file"); f != e.end()) {
        if (!f->is_string()) throw BadEntry{"its file is not a name"};
        out.file = f->get<std::string>();
    }
    if (const auto m = e.find("music"); m != e.end()) {
        if (!m->is_boolean()) throw BadEntry{"its music flag is not true or false"};
        out.music = m->get<bool>();
    }
    // The first key present decides and the rest are not looked at: {"seconds": 2, "length": 9}
    // gives 2, and a bad "seconds" is an error even beside a good "length".
    for (const char* key : {"seconds", "length", "duration"}) {
        const auto s = e.find(key);
        if (s == e.end()) continue;
        // A value that is not a number becomes NAN, so the one range check below rejects it too;
        // the message then quotes the raw JSON.
        const double v = s->is_number() ? s->get<double>() : NAN;
        if (!std::isfinite(v) || v < 0 || v > kMaxSoundSeconds)
            throw BadEntry{std::string(key) + " is " + (s->is_number() ? shown(v) : s->dump()) +
                           ", not a length from 0 to " + shown(kMaxSoundSeconds) + " s"};
        out.seconds = v;
        break;
    }
    return out;
}

} // namespace

bool parseAudioIndex(std::string_view text, std::string_view fileName, std::vector<AudioIndexEntry>& out,
                     std::string& error) {
    out.clear();
    // The last argument turns parse exceptions off: broken text comes back as a discarded value,
    // tested next.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !(doc.is_object() || doc.is_array())) {
        error = std::string(fileName) + " is not a sound index (not a JSON object or list)";
        return false;
    }
    // The contains test has to come first, since operator[] on a const document needs the key to
    // be there.
    const Json& list = doc.is_object() && doc.contains("sounds") ? doc["sounds"] : doc;
    if (!list.is_object() && !list.is_array()) {
        error = std::string(fileName) + ": \"sounds\" is not a list of sounds";
        return false;
    }
    std::string name;
    try {
        if (list.is_object()) {
            for (const auto& [n, e] : list.items()) {
                name = n;
                out.push_back(entryOf(n, e));
            }
        } else {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Json& e = list[i];
                // Until its name is known an entry goes by its place, counted from 1: a third
                // entry without a name is reported as '#3'.
                name = "#" + std::to_string(i + 1);
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                    throw BadEntry{"has no name"};
                name = e["name"].get<std::string>();
                out.push_back(entryOf(name, e));
            }
        }
    } catch (const BadEntry& bad) {
        error = std::string(fileName) + ": sound '" + name + "' " + bad.why;
        out.clear();
        return false;
    }
    return true;
}

bool readAudioIndex(const std::filesystem::path& file, std::vector<AudioIndexEntry>& out, bool& missing,
                    std::string& error) {
    out.clear();
    std::error_code ec;
    missing = !std::filesystem::exists(file, ec);
    if (missing) return true;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that exists but cannot be opened has the fail bit set without end of file, and ends
    // here.
    if (!in && !in.eof()) {
        error = "cannot read " + file.string();
        return false;
    }
    return parseAudioIndex(text, file.string(), out, error);
}

} // namespace engine
