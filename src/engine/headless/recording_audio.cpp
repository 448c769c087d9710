#include "engine/headless/recording_audio.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio_index.hpp"
#include "engine/sound_length.hpp"
#include "engine/world.hpp"

namespace engine::headless {

bool RecordingAudio::loadIndex(const std::filesystem::path& audioDir, std::string& error) {
    std::vector<AudioIndexEntry> entries;
    bool missing = false; // no index: every sound lasts the default second
    if (!readAudioIndex(audioDir / "index.json", entries, missing, error)) return false;
    for (const AudioIndexEntry& e : entries) {
        // A length the index gives wins over the one in the file's header.
        const std::optional<double> s = e.seconds        ? e.seconds
                                        : e.file.empty() ? std::nullopt
                                                         : soundFileSeconds(audioDir / e.file);
        if (s) setLength(e.name, *s);
    }
    return true;
}

void RecordingAudio::setLength(std::string_view sound, double seconds) {
    lengths_.insert_or_assign(std::string(sound), seconds);
}

long RecordingAudio::framesOf(std::string_view sound) const {
    auto it = lengths_.find(sound);
    const double seconds = it == lengths_.end() ? 1.0 : it->second;
    // A sound shorter than a frame still sounds in the frame it starts; the small tolerance keeps
    // an exact number of frames (0.5 s at 30 = 15) from rounding up on a binary fraction.
    const long frames = static_cast<long>(std::ceil(seconds * world_.roomSpeed() - 1e-9));
    return std::max(1L, frames);
}

long RecordingAudio::now() const {
    return static_cast<long>(world_.frameNumber());
}

bool RecordingAudio::live(const Voice& v) const {
    return v.loop || (v.paused ? v.remaining > 0 : now() < v.end);
}

void RecordingAudio::forget() {
    std::erase_if(voices_, [&](const Voice& v) { return !live(v); });
}

SoundHandle RecordingAudio::play(std::string_view sound, double priority, bool loop) {
    forget();
    auto g = soundGain_.find(sound);
    const double gain = g == soundGain_.end() ? 1.0 : g->second;
    const long frames = framesOf(sound);
    Voice v{nextHandle_++, std::string(sound), loop, gain, now() + frames, frames, false};
    voices_.push_back(v);
    // A whole priority is written as a whole number (most are), any other as it is (a volume).
    const nlohmann::ordered_json prio = priority == std::floor(priority) && std::fabs(priority) < 1e9
                                            ? nlohmann::ordered_json(static_cast<long long>(priority))
                                            : nlohmann::ordered_json(priority);
    world_.trace({{"event", "sound-play"},
                  {"name", v.name},
                  {"priority", prio},
                  {"gain", gain},
                  {"loop", loop},
                  {"handle", v.handle}});
    return v.handle;
}

void RecordingAudio::stop(SoundHandle h) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [h](const Voice& v) { return v.handle == h; });
    nlohmann::ordered_json e{{"event", "sound-stop"}, {"handle", h}};
    if (it != voices_.end()) {
        e["name"] = it->name;
        voices_.erase(it);
    }
    world_.trace(std::move(e));
}

void RecordingAudio::stopSound(std::string_view sound) {
    std::erase_if(voices_, [sound](const Voice& v) { return v.name == sound; });
    world_.trace({{"event", "sound-stop"}, {"name", sound}});
}

void RecordingAudio::stopAll() {
    voices_.clear();
    world_.trace({{"event", "sound-stop-all"}});
}

bool RecordingAudio::isPlaying(std::string_view sound) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.name == sound && live(v); });
}

bool RecordingAudio::isPlaying(SoundHandle h) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.handle == h && live(v); });
}

void RecordingAudio::setGain(SoundHandle h, double gain) {
    for (auto& v : voices_)
        if (v.handle == h) v.gain = gain;
    world_.trace({{"event", "sound-gain"}, {"handle", h}, {"gain", gain}});
}

void RecordingAudio::setSoundGain(std::string_view sound, double gain) {
    soundGain_.insert_or_assign(std::string(sound), gain);
    for (auto& v : voices_)
        if (v.name == sound) v.gain = gain;
    world_.trace({{"event", "sound-gain"}, {"name", sound}, {"gain", gain}});
}

void RecordingAudio::setBusGain(AudioBus bus, double gain) {
    world_.trace(
        {{"event", "bus-gain"}, {"bus", bus == AudioBus::Music ? "music" : "effects"}, {"gain", gain}});
}

// Paused sounds keep their place: what was left of a one-shot plays on after the resume. A
// sound started during the pause plays at once, like on a speaker.
void RecordingAudio::pauseAll() {
    forget();
    for (auto& v : voices_)
        if (!v.paused) v.remaining = v.end - now(), v.paused = true;
    world_.trace({{"event", "sound-pause-all"}});
}

void RecordingAudio::resumeAll() {
    for (auto& v : voices_)
        if (v.paused) v.end = now() + v.remaining, v.paused = false;
    world_.trace({{"event", "sound-resume-all"}});
}

int RecordingAudio::playingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return live(v); }));
}

} // namespace engine::headless
