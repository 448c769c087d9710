// Sharing the mixer's channels by priority, and the silent driver that stands in when there is
// no sound device: the game's questions about what is playing get the same answers. Time is the
// test's own clock, moved by hand, for the silent driver and for the stand-in mixer alike.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/mixer_library.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/voice_pool.hpp"
#include "engine/thread_tasks.hpp"

using engine::sdl::SdlAudio;
using engine::sdl::SdlAudioOptions;
using engine::sdl::VoicePool;

namespace {

// The test's clock, in milliseconds.
std::uint64_t nowMs = 0;

// A mixer that plays nowhere and keeps time by the test's clock: a chunk lasts as long as its
// WAV data (mono, 16 bits, 44.1 kHz), a channel plays until its chunk has run out (a loop for
// ever), and a paused channel's time stands still.
namespace fake {
struct Channel {
    Mix_Chunk* chunk = nullptr;
    bool loop = false;
    std::uint64_t endsAt = 0;
    bool paused = false;
    std::uint64_t pausedAt = 0;
};
std::vector<Channel> channels;
int chunksHeld = 0;

std::uint64_t lengthMs(const Mix_Chunk* c) {
    return c->alen * 1000ull / (44100 * 2);
}
int init(int flags) {
    return flags;
}
void quit() {}
int openAudio(int, Uint16, int, int, const char*, int) {
    return 0;
}
void closeAudio() {}
int allocateChannels(int n) {
    channels.assign(static_cast<std::size_t>(n), Channel{});
    return n;
}
Mix_Chunk* loadWav(SDL_RWops* rw, int freeSource) {
    const Sint64 size = rw ? SDL_RWsize(rw) : -1;
    if (rw && freeSource) SDL_RWclose(rw);
    if (size < 44) return nullptr;
    auto* c = new Mix_Chunk{};
    c->alen = static_cast<Uint32>(size - 44);
    ++chunksHeld;
    return c;
}
void freeChunk(Mix_Chunk* c) {
    delete c;
    --chunksHeld;
}
template <class F> void each(int channel, F&& f) {
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channel < 0 || static_cast<std::size_t>(channel) == i) f(channels[i]);
}
int play(int channel, Mix_Chunk* c, int loops, int) {
    channels[static_cast<std::size_t>(channel)] = Channel{c, loops != 0, nowMs + lengthMs(c)};
    return channel;
}
int halt(int channel) {
    each(channel, [](Channel& c) { c.chunk = nullptr; });
    return 0;
}
int playing(int channel) {
    const Channel& c = channels[static_cast<std::size_t>(channel)];
    if (!c.chunk) return 0;
    return c.loop || (c.paused ? c.pausedAt : nowMs) < c.endsAt;
}
int volume(int, int v) {
    return v;
}
void pause(int channel) {
    each(channel, [](Channel& c) {
        if (!c.paused) c.paused = true, c.pausedAt = nowMs;
    });
}
void resume(int channel) {
    each(channel, [](Channel& c) {
        if (c.paused) c.paused = false, c.endsAt += nowMs - c.pausedAt;
    });
}
const engine::sdl::MixerLibrary mixer{&init,    &quit,      &openAudio, &closeAudio, &allocateChannels,
                                      &loadWav, &freeChunk, &play,      &halt,       &playing,
                                      &volume,  &pause,     &resume};
} // namespace fake

// Fills every channel of a pool with sounds of the given priorities, oldest first.
VoicePool filled(const std::vector<int>& priorities) {
    VoicePool pool(static_cast<int>(priorities.size()));
    for (int p : priorities) {
        const int ch = pool.pick(p);
        pool.start(ch, "snd_" + std::to_string(ch), p, false);
    }
    return pool;
}

TEST(VoicePool, AFreeChannelIsTakenBeforeAnyIsStolen) {
    VoicePool pool(4);
    const int a = pool.pick(0);
    pool.start(a, "snd_a", 0, false);
    const int b = pool.pick(0);
    EXPECT_NE(a, b);
    pool.start(b, "snd_b", 0, false);
    pool.release(a);
    EXPECT_EQ(pool.pick(-5), a); // a free channel takes even the least important sound
}

struct StealCase {
    const char* what;
    std::vector<int> busy; // priorities, in the order they started
    int incoming;
    int expected; // channel, −1 = dropped
};

TEST(VoicePool, WhenAllAreBusyTheLeastImportantOldestGivesWay) {
    const StealCase cases[] = {
        {"lowest priority goes", {5, 1, 3, 2}, 4, 1},
        {"oldest among the lowest", {2, 1, 1, 1}, 1, 1},
        {"equal priority may take it", {3, 3, 3}, 3, 0},
        {"higher than all takes the lowest", {9, 0, 9}, 10, 1},
        {"lower than everything is dropped", {4, 5, 6}, 3, -1},
        {"only lower ones count", {8, 8, 2, 8}, 5, 2},
    };
    for (const auto& c : cases) {
        const VoicePool pool = filled(c.busy);
        EXPECT_EQ(pool.pick(c.incoming), c.expected) << c.what;
    }
}

TEST(VoicePool, AStolenSoundsHandleNoLongerPlays) {
    VoicePool pool = filled({1, 1});
    const int oldHandle = pool.at(0).handle;
    const int ch = pool.pick(1);
    ASSERT_EQ(ch, 0);
    const int h = pool.start(ch, "snd_new", 1, false);
    EXPECT_EQ(pool.channelOf(oldHandle), -1);
    EXPECT_EQ(pool.channelOf(h), 0);
    // Handles are never reused, so an old handle cannot come to name a new sound.
    EXPECT_NE(h, oldHandle);
    EXPECT_EQ(pool.pick(1), 1); // the next steal takes the other, now the oldest
}

// A mono 16-bit WAV of the given length in a temporary folder, listed in an index.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ovra_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        writeWav(dir / "snd_blip.wav", 0.08);
        writeWav(dir / "snd_music.wav", 2.0);
        std::ofstream(dir / "index.json") << R"({"snd_blip": {"file": "snd_blip.wav", "music": false},
                                                "snd_music": {"file": "snd_music.wav", "music": true}})";
        nowMs = 1000;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static SdlAudioOptions silent() {
        SdlAudioOptions o;
        o.wantDevice = false;
        o.clock = [] { return nowMs; };
        return o;
    }

    static void writeWav(const std::filesystem::path& p, double seconds) {
        const std::uint32_t rate = 44100, n = static_cast<std::uint32_t>(rate * seconds), bytes = n * 2;
        std::ofstream f(p, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate);
        u32(rate * 2), u16(2), u16(16), f.write("data", 4), u32(bytes);
        std::vector<char> silence(bytes, 0);
        f.write(silence.data(), bytes);
    }

    std::filesystem::path dir;
};

TEST_F(SilentAudio, LoopsPlayUntilStoppedAndOneShotsForTheirLength) {
    SdlAudio audio(dir, silent());
    ASSERT_TRUE(audio.silent());
    const auto music = audio.play("snd_music", 10, true);
    const auto blip = audio.play("snd_blip", 1, false);
    EXPECT_TRUE(audio.isPlaying("snd_music"));
    nowMs += 70; // the blip lasts 80 ms
    EXPECT_TRUE(audio.isPlaying(blip));
    nowMs += 20;
    EXPECT_FALSE(audio.isPlaying(blip));
    EXPECT_FALSE(audio.isPlaying("snd_blip"));
    EXPECT_TRUE(audio.isPlaying(music)); // looping: still on
    audio.stopSound("snd_music");
    EXPECT_FALSE(audio.isPlaying(music));
}

TEST_F(SilentAudio, PausedOneShotsDoNotRunOut) {
    SdlAudio audio(dir, silent());
    const auto blip = audio.play("snd_blip", 1, false);
    nowMs += 30;
    audio.pauseAll();
    nowMs += 500;
    EXPECT_TRUE(audio.isPlaying(blip));
    audio.resumeAll();
    nowMs += 40; // 70 of its 80 ms heard
    EXPECT_TRUE(audio.isPlaying(blip));
    nowMs += 20;
    EXPECT_FALSE(audio.isPlaying(blip));
}

TEST_F(SilentAudio, ChannelsAreSharedByPriorityAsWithADevice) {
    SdlAudio audio(dir, silent());
    std::vector<engine::SoundHandle> loops;
    for (int i = 0; i < SdlAudio::kChannels; ++i)
        loops.push_back(audio.play("snd_music", 5, true));
    EXPECT_EQ(audio.play("snd_blip", 4, false), -1); // less important than everything: dropped
    const auto h = audio.play("snd_blip", 5, false);
    EXPECT_GE(h, 0);
    EXPECT_FALSE(audio.isPlaying(loops.front())); // the oldest equal gave way
    EXPECT_TRUE(audio.isPlaying(loops[1]));
    audio.stopAll();
    for (auto l : loops)
        EXPECT_FALSE(audio.isPlaying(l));
    EXPECT_FALSE(audio.isPlaying(h));
}

// A sound's length is read from its file when it first plays: one whose file is not there yet
// lasts a second, and its own length once the file has come.
TEST_F(SilentAudio, AOneShotWhoseFileComesLaterLastsItsLengthOnceItHasCome) {
    std::ofstream(dir / "index.json") << R"({"snd_late": {"file": "snd_late.wav", "music": false}})";
    SdlAudio audio(dir, silent());
    const auto early = audio.play("snd_late", 1, false);
    nowMs += 990;
    EXPECT_TRUE(audio.isPlaying(early));
    nowMs += 20;
    EXPECT_FALSE(audio.isPlaying(early));
    writeWav(dir / "snd_late.wav", 0.08);
    const auto late = audio.play("snd_late", 1, false);
    nowMs += 70;
    EXPECT_TRUE(audio.isPlaying(late));
    nowMs += 20;
    EXPECT_FALSE(audio.isPlaying(late));
}

TEST_F(SilentAudio, MissingIndexOrUnknownSoundsDoNotStopTheGame) {
    SdlAudio audio(dir / "nowhere", silent());
    const auto h = audio.play("snd_unknown", 0, true);
    EXPECT_TRUE(audio.isPlaying(h)); // what was asked for is what the game hears back
    audio.setSoundGain("snd_unknown", 0.5);
    audio.setGain(h, 0.2);
    audio.stop(h);
    EXPECT_FALSE(audio.isPlaying("snd_unknown"));
}

// The same with a device: SDL's dummy driver, which takes the sound and plays it nowhere, under
// the real mixer or the stand-in one that keeps the test's time.
class DeviceAudio : public SilentAudio {
protected:
    void SetUp() override {
        SilentAudio::SetUp();
        writeWav(dir / "snd_music2.wav", 1.0);
        std::ofstream(dir / "index.json") << R"({"snd_blip": {"file": "snd_blip.wav", "music": false},
                                                "snd_music": {"file": "snd_music.wav", "music": true},
                                                "snd_music2": {"file": "snd_music2.wav", "music": true}})";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        fake::channels.clear();
        fake::chunksHeld = 0;
    }
    // The stand-in mixer, the test's clock, the device opened on a thread when asked to.
    SdlAudioOptions onFakeMixer() {
        SdlAudioOptions o;
        o.openAtOnce = false;
        o.tasks = &threads;
        o.clock = [] { return nowMs; };
        o.mixer = [] { return &fake::mixer; };
        return o;
    }

    engine::ThreadTasks threads{[] { SDL_TLSCleanup(); }};
};

TEST_F(DeviceAudio, WhatStartedBeforeTheDeviceOpenedPlaysOnItOnceItHas) {
    {
        SdlAudio audio(dir, onFakeMixer());
        const auto music = audio.play("snd_music", 10, true);
        const auto blip = audio.play("snd_blip", 1, false);
        nowMs += 60;
        audio.poll();
        EXPECT_TRUE(audio.silent()); // nothing opens a device before it is asked for
        EXPECT_TRUE(audio.isPlaying(music));
        audio.openDevice();
        audio.waitForDevice();
        if (audio.silent()) GTEST_SKIP() << "no dummy audio device";
        EXPECT_EQ(fake::chunksHeld, 2); // the effect with the device, the music when it started on it
        // Both start on the device from their beginning: the blip plays its 80 ms from now on,
        // though the silent driver would have let it end 20 ms from now.
        nowMs += 70;
        EXPECT_TRUE(audio.isPlaying(blip));
        EXPECT_TRUE(audio.isPlaying(music));
        nowMs += 20;
        EXPECT_FALSE(audio.isPlaying(blip));
        EXPECT_TRUE(audio.isPlaying(music));
    }
    EXPECT_EQ(fake::chunksHeld, 0); // every chunk goes with the device
}

TEST_F(DeviceAudio, OnlyThePiecesOfMusicPlayingStayLoaded) {
    SdlAudio audio(dir); // the real mixer, the device opened at once
    audio.waitForDevice();
    if (audio.silent()) GTEST_SKIP() << "no dummy audio device";
    EXPECT_EQ(audio.loadedMusic(), 0); // effects load with the device, music when it first plays
    const auto first = audio.play("snd_music", 10, true);
    EXPECT_EQ(audio.loadedMusic(), 1);
    const auto second = audio.play("snd_music2", 10, true);
    EXPECT_EQ(audio.loadedMusic(), 2); // both playing
    audio.stop(first);
    EXPECT_EQ(audio.loadedMusic(), 2); // stopped, but nothing new has started
    audio.stop(second);
    audio.play("snd_music2", 10, true); // the same piece again: kept, the other let go
    EXPECT_EQ(audio.loadedMusic(), 1);
    EXPECT_TRUE(audio.isPlaying("snd_music2"));
    const auto again = audio.play("snd_music", 10, true); // loaded again
    EXPECT_TRUE(audio.isPlaying(again));
    EXPECT_EQ(audio.loadedMusic(), 2);
}

// The browser fetches sounds in after the title: a loop asked for before its file came keeps its
// handle and plays once the file is there; a one-shot whose file is still away just ends.
TEST_F(DeviceAudio, ASoundWhoseFileComesLaterPlaysOnceItHasCome) {
    std::filesystem::path music = dir / "snd_music.wav", away = dir / "away.wav";
    std::filesystem::rename(music, away);
    std::filesystem::remove(dir / "snd_blip.wav");
    SdlAudio audio(dir, onFakeMixer());
    audio.openDevice();
    audio.waitForDevice();
    if (audio.silent()) GTEST_SKIP() << "no dummy audio device";
    const auto loop = audio.play("snd_music", 10, true);
    const auto blip = audio.play("snd_blip", 1, false);
    ASSERT_GE(loop, 0);
    ASSERT_GE(blip, 0);
    audio.poll();
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_EQ(audio.loadedMusic(), 0);
    std::filesystem::rename(away, music);
    nowMs += 2000; // the blip's silent second is over; the loop plays on
    audio.poll();
    EXPECT_EQ(audio.loadedMusic(), 1);
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_FALSE(audio.isPlaying(blip));
    ASSERT_FALSE(fake::channels.empty());
    int onDevice = 0;
    for (const auto& c : fake::channels)
        onDevice += c.chunk != nullptr;
    EXPECT_EQ(onDevice, 1);
}

// A device that does not open (SDL's disk driver writing into a folder that is not there): the
// mixer's library is never asked for, and the game plays on silently.
TEST_F(DeviceAudio, WithoutADeviceTheMixerIsNeverLoaded) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    SDL_setenv("SDL_DISKAUDIOFILE", (dir / "no_such_folder" / "out.raw").c_str(), 1);
    int asked = 0;
    SdlAudioOptions o = onFakeMixer();
    o.mixer = [&asked] {
        ++asked;
        return &fake::mixer;
    };
    SdlAudio audio(dir, o);
    audio.openDevice();
    audio.waitForDevice();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(asked, 0);
    const auto blip = audio.play("snd_blip", 1, false);
    EXPECT_TRUE(audio.isPlaying(blip));
    nowMs += 100;
    EXPECT_FALSE(audio.isPlaying(blip));
}

} // namespace
