// The headless audio's model of what is playing, counted in frames, and its trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/headless/recording_audio.hpp"
#include "engine/sound_length.hpp"
#include "engine/world.hpp"

using engine::headless::RecordingAudio;

namespace {

class Collect : public engine::TraceSink {
public:
    void write(const nlohmann::ordered_json& e) override { lines.push_back(e); }
    std::vector<nlohmann::ordered_json> lines;
};

// A mono 16-bit PCM WAV file of `samples` samples at `rate` Hz.
void writeWav(const std::filesystem::path& p, std::uint32_t rate, std::uint32_t samples) {
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = samples * 2;
    f.write("RIFF", 4), u32(36 + 8 + bytes + 10), f.write("WAVE", 4);
    f.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("LIST", 4), u32(2), f.write("ab", 2); // a chunk to skip before the data
    f.write("data", 4), u32(bytes);
    f.write(std::string(bytes, '\0').data(), bytes);
}

class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        room.speed = 30;
        world.start(room);
        world.setTrace(&trace);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.runFrame({});
    }
    // Frames (from now) during which the handle still answers "playing".
    int playingFor(engine::SoundHandle h, int limit = 1000) {
        int n = 0;
        while (n < limit && audio.isPlaying(h))
            frames(1), ++n;
        return n;
    }
    engine::RoomDef room;
    engine::World world;
    RecordingAudio audio{world};
    Collect trace;
};

} // namespace

TEST_F(RecordingAudioTest, OneShotsLastTheirLengthInFramesAtTheRoomSpeed) {
    struct Case {
        const char* name;
        double seconds; // < 0: unknown length
        int speed;
        int frames;
    };
    const Case cases[] = {
        {"snd_unknown", -1, 30, 30},                            // one second by default
        {"snd_unknown", -1, 60, 60}, {"snd_half", 0.5, 30, 15}, // exactly 15, not 16
        {"snd_third", 0.1, 30, 3},   {"snd_odd", 0.51, 30, 16}, // a partly sounding frame counts
        {"snd_tick", 0.001, 30, 1},                             // never less than the frame it starts in
    };
    std::deque<engine::RoomDef> rooms; // the world keeps pointing at the room it is in
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.speed));
        rooms.emplace_back().speed = c.speed;
        world.gotoRoom(rooms.back());
        frames(1);
        if (c.seconds >= 0) audio.setLength(c.name, c.seconds);
        EXPECT_EQ(audio.framesOf(c.name), c.frames);
        const auto h = audio.play(c.name, 5, false);
        EXPECT_TRUE(audio.isPlaying(c.name));
        EXPECT_EQ(playingFor(h), c.frames);
        EXPECT_FALSE(audio.isPlaying(c.name));
    }
}

TEST_F(RecordingAudioTest, LoopsPlayUntilStoppedAndStopsHitWhatTheyName) {
    const auto music = audio.play("snd_music", 10, true);
    const auto a = audio.play("snd_coin", 1, false);
    const auto b = audio.play("snd_coin", 1, false);
    const auto click = audio.play("snd_button", 1, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.playingCount(), 4);

    audio.stop(a);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying("snd_coin")); // the other coin still sounds
    audio.stopSound("snd_coin");
    EXPECT_FALSE(audio.isPlaying(b));
    EXPECT_TRUE(audio.isPlaying(click));

    frames(5000);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_FALSE(audio.isPlaying(click));
    EXPECT_EQ(audio.playingCount(), 1);
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying("snd_music"));
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(RecordingAudioTest, PauseHoldsWhatIsLeftOfAOneShot) {
    audio.setLength("snd_fanfare", 1.0); // 30 frames
    const auto h = audio.play("snd_fanfare", 1, false);
    frames(10);
    audio.pauseAll();
    frames(100); // a paused sound does not run out
    EXPECT_TRUE(audio.isPlaying(h));
    const auto during = audio.play("snd_click", 1, false); // started in the pause: plays at once
    EXPECT_EQ(playingFor(during), 30);
    audio.resumeAll();
    EXPECT_EQ(playingFor(h), 20);
}

TEST_F(RecordingAudioTest, TracesEveryCallWithItsFrame) {
    frames(3);
    audio.setSoundGain("snd_wind", 0.25);
    const auto h = audio.play("snd_wind", 7, true);
    audio.setGain(h, 0.5);
    audio.pauseAll();
    audio.resumeAll();
    audio.stop(h);
    audio.stopAll();
    ASSERT_EQ(trace.lines.size(), 7u);
    EXPECT_EQ(trace.lines[0].dump(), R"({"frame":3,"event":"sound-gain","name":"snd_wind","gain":0.25})");
    // The sound's gain carries over to a later play.
    EXPECT_EQ(trace.lines[1].dump(), R"({"frame":3,"event":"sound-play","name":"snd_wind","priority":7,)"
                                     R"("gain":0.25,"loop":true,"handle":1})");
    EXPECT_EQ(trace.lines[2].dump(), R"({"frame":3,"event":"sound-gain","handle":1,"gain":0.5})");
    EXPECT_EQ(trace.lines[3]["event"], "sound-pause-all");
    EXPECT_EQ(trace.lines[4]["event"], "sound-resume-all");
    EXPECT_EQ(trace.lines[5].dump(), R"({"frame":3,"event":"sound-stop","handle":1,"name":"snd_wind"})");
    EXPECT_EQ(trace.lines[6]["event"], "sound-stop-all");
    // A priority that is no whole number (the music's volume) is traced as it is.
    audio.play("snd_wind", 0.5, false);
    EXPECT_EQ(trace.lines.back()["priority"].get<double>(), 0.5);
}

TEST(SoundLength, ReadsTheAudioIndexAndWavHeaders) {
    const auto dir = std::filesystem::temp_directory_path() / ("ovra_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writeWav(dir / "snd_coin.wav", 44100, 22050);     // half a second
    writeWav(dir / "snd_loop.wav", 22050, 22050 * 3); // three seconds
    std::ofstream(dir / "index.json") << R"({"snd_coin": {"file": "snd_coin.wav", "music": false},
        "snd_loop": {"file": "snd_loop.wav", "music": true}, "snd_gone": {"file": "missing.wav"}})";

    EXPECT_DOUBLE_EQ(engine::soundFileSeconds(dir / "snd_loop.wav").value(), 3.0);
    EXPECT_FALSE(engine::soundFileSeconds(dir / "index.json").has_value());

    engine::World world;
    RecordingAudio audio(world);
    std::string error;
    ASSERT_TRUE(audio.loadIndex(dir, error)) << error;
    EXPECT_EQ(audio.framesOf("snd_coin"), 15);
    EXPECT_EQ(audio.framesOf("snd_loop"), 90);
    EXPECT_EQ(audio.framesOf("snd_gone"), 30);

    std::ofstream(dir / "index.json") << "{ not json";
    EXPECT_FALSE(audio.loadIndex(dir, error));
    EXPECT_NE(error.find("index.json"), std::string::npos);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(audio.loadIndex(dir, error)); // no index at all: default lengths, no complaint
}
