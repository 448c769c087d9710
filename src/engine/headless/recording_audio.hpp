#pragma once
// Audio for headless sessions: plays nothing, traces every call, and keeps a model of what is
// playing so that the game's "is it still playing?" questions get the answers a speaker would
// give. A looping sound plays until it is stopped; a one-shot sound plays for its length (from
// the audio index when known, else one second), counted in frames at the room speed so that the
// answers depend on the frame count only.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"

namespace engine {
class World;
}

namespace engine::headless {

class RecordingAudio final : public Audio {
public:
    explicit RecordingAudio(World& world) : world_(world) {}

    // Reads the lengths of the sounds listed in `audioDir`/index.json (from their WAV or Ogg
    // files). A missing index leaves every sound at the default length; returns false with the
    // reason in `error` when the index is there but unreadable.
    bool loadIndex(const std::filesystem::path& audioDir, std::string& error);
    void setLength(std::string_view sound, double seconds);
    // Frames a one-shot play of the sound lasts at the current room speed (at least 1).
    long framesOf(std::string_view sound) const;

    SoundHandle play(std::string_view sound, double priority, bool loop) override;
    void stop(SoundHandle h) override;
    void stopSound(std::string_view sound) override;
    void stopAll() override;
    bool isPlaying(std::string_view sound) const override;
    bool isPlaying(SoundHandle h) const override;
    void setGain(SoundHandle h, double gain) override;
    void setSoundGain(std::string_view sound, double gain) override;
    void pauseAll() override;
    void resumeAll() override;
    void setBusGain(AudioBus bus, double gain) override;

    // Instances still playing (paused ones included), for tests and state dumps.
    int playingCount() const;

private:
    struct Voice {
        SoundHandle handle;
        std::string name;
        bool loop;
        double gain;
        long end;       // first frame it no longer plays (one-shots, while not paused)
        long remaining; // frames left when paused
        bool paused;
    };
    bool live(const Voice& v) const;
    void forget(); // drops the voices that have finished
    long now() const;

    World& world_;
    std::map<std::string, double, std::less<>> lengths_; // seconds
    std::map<std::string, double, std::less<>> soundGain_;
    std::vector<Voice> voices_;
    SoundHandle nextHandle_ = 1;
};

} // namespace engine::headless
