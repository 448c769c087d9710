#pragma once
// Sound playback as the game asks for it. Sounds are named by their game names ("snd_button").
// The desktop backend plays them through SDL2_mixer; the headless one records what was asked.
#include <string>
#include <string_view>

namespace engine {

using SoundHandle = int; // a playing instance of a sound; −1 = none

// The two groups a sound belongs to: music (streamed loops) and effects. Each has a master gain
// over the gains the game sets per sound and per playing instance (the player's volume sliders).
enum class AudioBus { Music, Effects };

class Audio {
public:
    virtual ~Audio() = default;
    // Plays a sound; a higher priority (any real number) may take a channel from a lower one when
    // all are busy.
    virtual SoundHandle play(std::string_view sound, double priority, bool loop) = 0;
    virtual void stop(SoundHandle h) = 0;
    virtual void stopSound(std::string_view sound) = 0; // every playing instance of the sound
    virtual void stopAll() = 0;
    virtual bool isPlaying(std::string_view sound) const = 0;
    virtual bool isPlaying(SoundHandle h) const = 0;
    // Gain 0..1 of one playing instance, or of a sound (its playing instances and later plays).
    virtual void setGain(SoundHandle h, double gain) = 0;
    virtual void setSoundGain(std::string_view sound, double gain) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Master gain 0..1 of every sound of the bus, playing or later played; 1 by default.
    virtual void setBusGain(AudioBus /*bus*/, double /*gain*/) {}
};

// Plays nothing, remembers nothing: for tests that do not care about sound.
class SilentAudio : public Audio {
public:
    SoundHandle play(std::string_view, double, bool) override { return -1; }
    void stop(SoundHandle) override {}
    void stopSound(std::string_view) override {}
    void stopAll() override {}
    bool isPlaying(std::string_view) const override { return false; }
    bool isPlaying(SoundHandle) const override { return false; }
    void setGain(SoundHandle, double) override {}
    void setSoundGain(std::string_view, double) override {}
    void pauseAll() override {}
    void resumeAll() override {}
};

} // namespace engine
