// Sharing the mixer's channels by priority, and the silent driver that stands in when there is
// no sound device: the game's questions about what is playing get the same answers.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/voice_pool.hpp"

using engine::sdl::SdlAudio;
using engine::sdl::VoicePool;

namespace {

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
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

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
    SdlAudio audio(dir, false);
    ASSERT_TRUE(audio.silent());
    const auto music = audio.play("snd_music", 10, true);
    const auto blip = audio.play("snd_blip", 1, false);
    EXPECT_TRUE(audio.isPlaying("snd_music"));
    EXPECT_TRUE(audio.isPlaying(blip));
    SDL_Delay(200); // longer than the blip
    EXPECT_FALSE(audio.isPlaying(blip));
    EXPECT_FALSE(audio.isPlaying("snd_blip"));
    EXPECT_TRUE(audio.isPlaying(music)); // looping: still on
    audio.stopSound("snd_music");
    EXPECT_FALSE(audio.isPlaying(music));
}

TEST_F(SilentAudio, PausedOneShotsDoNotRunOut) {
    SdlAudio audio(dir, false);
    const auto blip = audio.play("snd_blip", 1, false);
    audio.pauseAll();
    SDL_Delay(200);
    EXPECT_TRUE(audio.isPlaying(blip));
    audio.resumeAll();
    EXPECT_TRUE(audio.isPlaying(blip));
    SDL_Delay(200);
    EXPECT_FALSE(audio.isPlaying(blip));
}

TEST_F(SilentAudio, ChannelsAreSharedByPriorityAsWithADevice) {
    SdlAudio audio(dir, false);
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

TEST_F(SilentAudio, MissingIndexOrUnknownSoundsDoNotStopTheGame) {
    SdlAudio audio(dir / "nowhere", false);
    const auto h = audio.play("snd_unknown", 0, true);
    EXPECT_TRUE(audio.isPlaying(h)); // what was asked for is what the game hears back
    audio.setSoundGain("snd_unknown", 0.5);
    audio.setGain(h, 0.2);
    audio.stop(h);
    EXPECT_FALSE(audio.isPlaying("snd_unknown"));
}

// The same with SDL's dummy device, which takes the sound and plays it nowhere: the device
// opens on its own thread while the game goes on.
class DeviceAudio : public SilentAudio {
protected:
    void SetUp() override {
        SilentAudio::SetUp();
        writeWav(dir / "snd_music2.wav", 1.0);
        std::ofstream(dir / "index.json") << R"({"snd_blip": {"file": "snd_blip.wav", "music": false},
                                                "snd_music": {"file": "snd_music.wav", "music": true},
                                                "snd_music2": {"file": "snd_music2.wav", "music": true}})";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
};

TEST_F(DeviceAudio, WhatStartedBeforeTheDeviceOpenedPlaysOnItOnceItHas) {
    SdlAudio audio(dir, true, false); // the device opens when asked to
    const auto music = audio.play("snd_music", 10, true);
    const auto blip = audio.play("snd_blip", 1, false);
    SDL_Delay(50);
    audio.poll();
    EXPECT_TRUE(audio.silent());
    EXPECT_TRUE(audio.isPlaying(music));
    audio.openDevice();
    audio.waitForDevice();
    if (audio.silent()) GTEST_SKIP() << "no dummy audio device";
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(audio.isPlaying(blip));
    SDL_Delay(400); // the blip is over, on the device as well
    EXPECT_FALSE(audio.isPlaying(blip));
    EXPECT_TRUE(audio.isPlaying(music));
}

TEST_F(DeviceAudio, OnlyThePiecesOfMusicPlayingStayLoaded) {
    SdlAudio audio(dir);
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

} // namespace
