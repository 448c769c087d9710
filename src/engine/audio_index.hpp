#pragma once
// The built audio index (audio/index.json): each sound's name, its file, whether it is music and,
// where the index gives it, its length. Entries are {"snd_x": "snd_x.wav"} or
// {"snd_x": {"file": "snd_x.ogg", "music": true, "seconds": 2.5}} ("length" or "duration" may
// stand for "seconds"), at the top level or under "sounds", or a list of such objects each with
// its "name". Both audio backends read it through here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The longest sound the game plays, in seconds; a length past it is a damaged index or header.
constexpr double kMaxSoundSeconds = 3600;

struct AudioIndexEntry {
    std::string name;
    std::string file; // relative to the index's folder; "" when the entry names none
    bool music = false;
    std::optional<double> seconds;
};

// Parses the index's text. False with a message naming `fileName` and the entry when it is not
// an index: not JSON, an entry of the wrong kind, or a length that is not a finite number from 0
// to kMaxSoundSeconds.
bool parseAudioIndex(std::string_view text, std::string_view fileName, std::vector<AudioIndexEntry>& out,
                     std::string& error);

// Reads and parses `file`. A missing file is an empty index with `missing` set.
bool readAudioIndex(const std::filesystem::path& file, std::vector<AudioIndexEntry>& out, bool& missing,
                    std::string& error);

} // namespace engine
