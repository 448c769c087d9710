#include "engine/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/audio_index.hpp"
#include "engine/sdl/mixer_library.hpp"
#include "engine/sound_length.hpp"

namespace engine::sdl {

SdlAudio::SdlAudio(const std::filesystem::path& audioDir, SdlAudioOptions options)
    : wantDevice_(options.wantDevice), tasks_(options.tasks), clock_(std::move(options.clock)),
      mixer_(std::move(options.mixer)) {
    if (!clock_) clock_ = [] { return static_cast<std::uint64_t>(SDL_GetTicks64()); };
    if (!mixer_) mixer_ = &MixerLibrary::get;
    readIndex(audioDir);
    if (options.openAtOnce) openDevice();
}

// Makes one attempt per object: openingStarted_ is never reset, so later calls return at once.
// Even an opening that ran inline takes effect only when poll or waitForDevice adopts it.
void SdlAudio::openDevice() {
    if (!wantDevice_ || openingStarted_) return;
    openingStarted_ = true;
    std::vector<std::pair<std::string, std::filesystem::path>> effects;
    for (const auto& [name, s] : sounds_)
        if (!s.music) effects.emplace_back(name, s.file);
    // The job owns copies of all it needs and does not capture this, so sounds_ can change while
    // it runs.
    auto open = [mixer = mixer_, effects = std::move(effects)]() mutable {
        return openOnThread(mixer, std::move(effects));
    };
    InlineTasks atOnce;
    opening_ = (tasks_ ? *tasks_ : static_cast<Tasks&>(atOnce)).run(std::move(open));
}

// Waits first, because an opening still under way may yet hand over a device and chunks that must
// be released. Channels are halted before their chunks are freed, and the chunks are freed before
// the mixer closes.
SdlAudio::~SdlAudio() {
    waitForDevice();
    if (!device_) return;
    mix_->haltChannel(-1);
    for (auto& [name, s] : sounds_)
        if (s.chunk) mix_->freeChunk(s.chunk);
    mix_->closeAudio();
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// Whether a sound device opens at all, asked of SDL before the mixer is loaded: on a machine
// without one, the mixer's library and the decoders and synthesisers it brings along (a few
// megabytes resident) would be loaded only to fail. The device is opened and closed again to
// see (on the opening thread, after the first frame); a listed device can still fail to open.
// With the mixer linked in there is nothing to spare, and in a page each device opened is an
// audio context of its own: the mixer's own opening tells.
bool aDeviceOpens() {
#if OVRA_MIXER_LINKED
    return true;
#else
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (id == 0) return false;
    SDL_CloseAudioDevice(id);
    return true;
#endif
}
} // namespace

// On the opening thread: touches nothing of the object, which the game goes on using meanwhile.
SdlAudio::OpenedDevice
SdlAudio::openOnThread(const std::function<const MixerLibrary*()>& mixer,
                       std::vector<std::pair<std::string, std::filesystem::path>> effects) {
    OpenedDevice d;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "ovra-balloon: no sound (%s); playing on silently\n", SDL_GetError());
        return d;
    }
    if (!aDeviceOpens()) {
        std::fprintf(stderr, "ovra-balloon: no sound (%s); playing on silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return d;
    }
    const MixerLibrary* mix = mixer();
    if (!mix) {
        std::fprintf(stderr, "ovra-balloon: no sound (no SDL2_mixer: %s); playing on silently\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return d;
    }
    mix->init(MIX_INIT_OGG);
    // Every sound of the game is mono, so it is mixed in mono, and SDL spreads the mix over the
    // device's speakers at the device's own rate: a chunk in memory is then as large as its file
    // (a minute of music 5 MB, where stereo at the device's rate would be 10 to 11), and the
    // mixing is half the work. Nothing is panned.
    if (mix->openAudioDevice(44100, MIX_DEFAULT_FORMAT, 1, 1024, nullptr, 0) != 0) {
        std::fprintf(stderr, "ovra-balloon: no sound (%s); playing on silently\n", SDL_GetError());
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return d;
    }
    mix->allocateChannels(kChannels);
    // Effects are small and wanted at once.
    for (auto& [name, file] : effects) {
        if (!std::filesystem::exists(file)) { // still to come: loaded when it first plays
            d.effects.emplace_back(std::move(name), nullptr);
            continue;
        }
        Mix_Chunk* c = mix->loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!c) std::fprintf(stderr, "ovra-balloon: cannot load %s: %s\n", file.c_str(), SDL_GetError());
        d.effects.emplace_back(std::move(name), c);
    }
    d.mix = mix;
    return d;
}

int SdlAudio::loadedMusic() const {
    int n = 0;
    for (const auto& [name, s] : sounds_)
        n += s.music && s.chunk;
    return n;
}

void SdlAudio::poll() {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        adopt(opening_.get());
    if (device_ && awaitingCount() > 0) startArrived();
}

int SdlAudio::awaitingCount() const {
    return static_cast<int>(std::count(awaiting_.begin(), awaiting_.end(), 1));
}

void SdlAudio::startArrived() {
    for (int c = 0; c < pool_.size(); ++c) {
        if (!awaiting_[static_cast<std::size_t>(c)]) continue;
        const Voice& v = pool_.at(c);
        Sound* s = v.busy ? find(v.sound) : nullptr;
        if (!v.busy || !s) {
            awaiting_[static_cast<std::size_t>(c)] = 0;
            continue;
        }
        if (!v.loop) continue; // a one-shot heard late is no use: it ends on its silent time
        Mix_Chunk* chunk = chunkOf(*s);
        if (!chunk) continue; // still on its way
        awaiting_[static_cast<std::size_t>(c)] = 0;
        if (mix_->playChannelTimed(c, chunk, -1, -1) < 0) {
            pool_.release(c);
            continue;
        }
        applyVolume(c);
        if (paused_) mix_->pause(c);
    }
}

void SdlAudio::waitForDevice() {
    if (opening_.valid()) adopt(opening_.get());
}

void SdlAudio::adopt(OpenedDevice d) {
    if (!d.mix) return;
    mix_ = d.mix;
    device_ = true;
    for (auto& [name, chunk] : d.effects) {
        Sound& s = sounds_[name];
        s.chunk = chunk;
        s.loadTried = chunk || std::filesystem::exists(s.file); // a file still to come is tried again
    }
    // What the game started meanwhile starts now, from its beginning: loops play on as before,
    // one-shots are heard a moment late rather than not at all.
    for (int c = 0; c < pool_.size(); ++c) {
        const Voice& v = pool_.at(c);
        if (!v.busy) continue;
        Sound* s = find(v.sound);
        Mix_Chunk* chunk = s ? chunkOf(*s) : nullptr;
        if (!chunk && s && !s->loadTried) {
            awaiting_[static_cast<std::size_t>(c)] = 1; // keeps its silent timing until the file comes
            continue;
        }
        if (!chunk || mix_->playChannelTimed(c, chunk, v.loop ? -1 : 0, -1) < 0) {
            pool_.release(c);
            continue;
        }
        applyVolume(c);
    }
    if (paused_) mix_->pause(-1);
}

// The audio index (engine/audio_index.hpp) lists each sound's file and whether it is music.
void SdlAudio::readIndex(const std::filesystem::path& dir) {
    std::vector<AudioIndexEntry> entries;
    bool missing = false;
    std::string error;
    if (!readAudioIndex(dir / "index.json", entries, missing, error) || missing) {
        std::fprintf(stderr, "ovra-balloon: %s\n",
                     missing ? ("no sound index in " + dir.string()).c_str() : error.c_str());
        return;
    }
    for (const AudioIndexEntry& e : entries) {
        if (e.file.empty()) continue;
        Sound s;
        s.file = dir / e.file;
        s.music = e.music; // its length is read when first wanted: opening every file held up the first frame
        sounds_.emplace(e.name, std::move(s));
    }
}

double SdlAudio::lengthOf(Sound& s) {
    if (s.seconds < 0) {
        const std::optional<double> read = engine::soundFileSeconds(s.file);
        if (!read) return 1.0; // asked again next time: the file may come later
        s.seconds = *read;
    }
    return s.seconds;
}

SdlAudio::Sound* SdlAudio::find(std::string_view name) {
    auto it = sounds_.find(std::string(name));
    return it == sounds_.end() ? nullptr : &it->second;
}

Mix_Chunk* SdlAudio::chunkOf(Sound& s) {
    if (!s.loadTried && device_) {
        if (!std::filesystem::exists(s.file)) return nullptr; // not there yet: asked again later
        s.loadTried = true;
        s.chunk = mix_->loadWavRw(SDL_RWFromFile(s.file.c_str(), "rb"), 1);
        if (!s.chunk)
            std::fprintf(stderr, "ovra-balloon: cannot load %s: %s\n", s.file.c_str(), SDL_GetError());
    }
    return s.chunk;
}

std::uint64_t SdlAudio::now() const {
    return clock_();
}

void SdlAudio::refresh() const {
    const std::uint64_t t = paused_ ? pausedAt_ : now();
    for (int c = 0; c < pool_.size(); ++c) {
        if (!pool_.at(c).busy) continue;
        const bool ended =
            device_ && !awaiting_[static_cast<std::size_t>(c)]
                ? mix_->playing(c) == 0
                : (endsAt_[static_cast<std::size_t>(c)] != 0 && t >= endsAt_[static_cast<std::size_t>(c)]);
        if (ended) pool_.release(c);
    }
}

void SdlAudio::halt(int channel) {
    if (device_) mix_->haltChannel(channel);
    pool_.release(channel);
    awaiting_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudio::applyVolume(int channel) {
    if (!device_) return;
    const Voice& v = pool_.at(channel);
    const auto it = sounds_.find(v.sound);
    const bool music = it != sounds_.end() && it->second.music;
    // The three gains multiply and the product is clamped to 0..1: 0.5 for the sound, 0.8 for the
    // voice and 0.5 for the bus give 0.2, or 26 of the mixer's 128.
    const double g =
        (it == sounds_.end() ? 1.0 : it->second.gain) * v.gain * (music ? musicBus_ : effectsBus_);
    mix_->volume(channel, static_cast<int>(std::lround(std::clamp(g, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

// A piece of music is some megabytes: only the ones playing stay loaded, and the one starting.
void SdlAudio::letGoOfIdleMusic(const Sound* keep) {
    for (auto& [name, s] : sounds_) {
        if (!s.music || !s.chunk || &s == keep) continue;
        bool playing = false;
        for (int c = 0; c < pool_.size() && !playing; ++c)
            playing = pool_.at(c).busy && pool_.at(c).sound == name;
        if (playing) continue;
        mix_->freeChunk(s.chunk);
        s.chunk = nullptr;
        // Cleared so that chunkOf loads the piece again the next time it is played.
        s.loadTried = false;
    }
}

SoundHandle SdlAudio::play(std::string_view name, double priority, bool loop) {
    poll();
    Sound* s = find(name);
    if (device_ && s && s->music) {
        refresh();
        letGoOfIdleMusic(s);
    }
    Mix_Chunk* chunk = s ? chunkOf(*s) : nullptr;
    const bool awaited = device_ && !chunk && s && !s->loadTried; // its file is still to come
    if (device_ && !chunk && !awaited) {
        if (!warned_[std::string(name)]) {
            warned_[std::string(name)] = true;
            std::fprintf(stderr, "ovra-balloon: no sound '%.*s'\n", static_cast<int>(name.size()),
                         name.data());
        }
        return -1;
    }
    refresh();
    const int ch = pool_.pick(priority);
    if (ch < 0) return -1; // every channel holds something more important
    if (pool_.at(ch).busy) halt(ch);
    const SoundHandle h = pool_.start(ch, name, priority, loop);
    awaiting_[static_cast<std::size_t>(ch)] = awaited;
    if (device_ && !awaited) {
        applyVolume(ch);
        if (mix_->playChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) {
            pool_.release(ch);
            return -1;
        }
    } else {
        const double secs = s ? lengthOf(*s) : 1.0;
        endsAt_[static_cast<std::size_t>(ch)] =
            loop ? 0 : (paused_ ? pausedAt_ : now()) + static_cast<std::uint64_t>(std::max(1.0, secs * 1000));
    }
    return h;
}

void SdlAudio::stop(SoundHandle h) {
    if (const int ch = pool_.channelOf(h); ch >= 0) halt(ch);
}

void SdlAudio::stopSound(std::string_view name) {
    for (int c = 0; c < pool_.size(); ++c)
        if (pool_.at(c).busy && pool_.at(c).sound == name) halt(c);
}

void SdlAudio::stopAll() {
    for (int c = 0; c < pool_.size(); ++c)
        if (pool_.at(c).busy) halt(c);
}

// True while at least one channel holds the name; the same sound may play on several.
bool SdlAudio::isPlaying(std::string_view name) const {
    refresh();
    for (int c = 0; c < pool_.size(); ++c)
        if (pool_.at(c).busy && pool_.at(c).sound == name) return true;
    return false;
}

bool SdlAudio::isPlaying(SoundHandle h) const {
    refresh();
    return pool_.channelOf(h) >= 0;
}

// The gain belongs to this one voice, and a handle without a channel is ignored. The silent driver
// stores it too, so adopt can apply it later.
void SdlAudio::setGain(SoundHandle h, double gain) {
    if (const int ch = pool_.channelOf(h); ch >= 0) {
        pool_.at(ch).gain = gain;
        applyVolume(ch);
    }
}

void SdlAudio::setBusGain(AudioBus bus, double gain) {
    (bus == AudioBus::Music ? musicBus_ : effectsBus_) = std::clamp(gain, 0.0, 1.0);
    for (int c = 0; c < pool_.size(); ++c)
        if (pool_.at(c).busy) applyVolume(c);
}

void SdlAudio::setSoundGain(std::string_view name, double gain) {
    auto& s = sounds_[std::string(name)]; // remembered even before the sound is known
    s.gain = gain;
    for (int c = 0; c < pool_.size(); ++c)
        if (pool_.at(c).busy && pool_.at(c).sound == name) applyVolume(c);
}

void SdlAudio::pauseAll() {
    if (paused_) return;
    paused_ = true;
    // Freezes the silent driver's time, which refresh and play read during the pause.
    pausedAt_ = now();
    if (device_) mix_->pause(-1);
}

void SdlAudio::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    // The silent driver's one-shots did not advance while paused.
    const std::uint64_t away = now() - pausedAt_;
    for (auto& e : endsAt_)
        if (e) e += away;
    if (device_) mix_->resume(-1);
}

} // namespace engine::sdl
