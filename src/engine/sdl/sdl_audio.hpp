#pragma once
// Sound through SDL2_mixer: 44.1 kHz, 32 channels shared out by priority (see VoicePool). Every
// sound, music included, is a chunk in memory, so several loops and per-sound gains work alike;
// effects are loaded with the device, a piece of music when it first plays, and let go when
// another piece starts while it is not playing. With no audio device the same bookkeeping runs
// silently: a looping sound counts as playing until it is stopped, a one-shot for its length, so
// game logic that asks behaves the same. A sound whose file is not there yet (the browser fetches
// the data in after the title) is kept the same way while it is missing: once the file has come,
// a loop still playing starts on the device (poll()), and later plays load it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/sdl/voice_pool.hpp"
#include "engine/tasks.hpp"

struct Mix_Chunk;

namespace engine::sdl {

struct MixerLibrary;

struct SdlAudioOptions {
    // False (or no device found) gives the silent driver for good.
    bool wantDevice = true;
    // False leaves the opening to openDevice().
    bool openAtOnce = true;
    // Where the device opens: probing for one can take a while, most of all where there is
    // none, and the game need not wait for it. None: at once, on the calling thread.
    Tasks* tasks = nullptr;
    // What the silent driver times one-shots by, in milliseconds. None: SDL's clock.
    Clock clock;
    // Where the mixer's functions come from (the device's thread asks). None: the library.
    std::function<const MixerLibrary*()> mixer;
};

class SdlAudio final : public Audio {
public:
    static constexpr int kChannels = 32;

    // Reads `audioDir`/index.json and starts opening the audio device. Until the device is open
    // the silent driver keeps account; what is playing then starts on the device from its
    // beginning. Open the device with SDL's video up, so the two do not start SDL at once.
    explicit SdlAudio(const std::filesystem::path& audioDir, SdlAudioOptions options = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts opening the device, if it is wanted and was not opened at once (e.g. not before
    // the first frame is on the screen, which it would slow down).
    void openDevice();
    // Takes the device over if it has opened since, and starts the loops whose file has come
    // since they were asked for; cheap, for once a frame.
    void poll();
    // Waits until the device is open or known to be missing.
    void waitForDevice();
    bool silent() const { return !device_; }
    // Pieces of music held in memory now (for tests and figures).
    int loadedMusic() const;
    // Channels playing, with the device open, a sound whose file has not come yet.
    int awaitingCount() const;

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

private:
    struct Sound {
        std::filesystem::path file;
        bool music = false;
        double gain = 1;
        double seconds = -1; // length, for the silent driver; < 0: not read yet (see lengthOf)
        Mix_Chunk* chunk = nullptr;
        bool loadTried = false;
    };
    struct OpenedDevice {
        const MixerLibrary* mix = nullptr; // nullptr: no device
        std::vector<std::pair<std::string, Mix_Chunk*>> effects;
    };
    static OpenedDevice openOnThread(const std::function<const MixerLibrary*()>& mixer,
                                     std::vector<std::pair<std::string, std::filesystem::path>> effects);
    void adopt(OpenedDevice d);
    void letGoOfIdleMusic(const Sound* keep);
    // Starts on the device what plays without its file, now that the file may be there.
    void startArrived();
    void readIndex(const std::filesystem::path& audioDir);
    // The sound's length in seconds, read from its file the first time it is asked for; 1 while
    // the file cannot be read.
    static double lengthOf(Sound& s);
    Sound* find(std::string_view name);
    Mix_Chunk* chunkOf(Sound& s);
    void halt(int channel);
    void applyVolume(int channel);
    // Frees the channels whose sound has ended on its own.
    void refresh() const;
    std::uint64_t now() const;

    bool wantDevice_ = false;
    Tasks* tasks_ = nullptr;
    Clock clock_;
    std::function<const MixerLibrary*()> mixer_;
    bool openingStarted_ = false;
    std::future<OpenedDevice> opening_;
    const MixerLibrary* mix_ = nullptr; // the mixer library, once the device is open
    bool device_ = false;
    bool paused_ = false;
    std::uint64_t pausedAt_ = 0;
    double musicBus_ = 1, effectsBus_ = 1;
    mutable VoicePool pool_{kChannels};
    // Silent driver: when each channel's one-shot ends (ms of the clock; 0 = loops).
    mutable std::vector<std::uint64_t> endsAt_ = std::vector<std::uint64_t>(kChannels, 0);
    // Channels playing, with the device open, a sound whose file is not there yet: timed as by
    // the silent driver until the file comes.
    mutable std::vector<char> awaiting_ = std::vector<char>(kChannels, 0);
    std::unordered_map<std::string, Sound> sounds_;
    std::unordered_map<std::string, bool> warned_;
};

} // namespace engine::sdl
