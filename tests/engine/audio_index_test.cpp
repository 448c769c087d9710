// The audio index and sound headers: lengths are finite and sane before any becomes a count of
// frames.
#include "engine/audio_index.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound_length.hpp"

namespace {

using engine::AudioIndexEntry;

TEST(AudioIndex, ReadsEveryFormOfEntry) {
    std::vector<AudioIndexEntry> out;
    std::string error;
    // An entry under "sounds" may be a bare file name or an object with details; both forms stand
    // in one index here.
    ASSERT_TRUE(engine::parseAudioIndex(
        R"({"sounds": {"snd_a": "a.wav", "snd_b": {"file": "b.ogg", "music": true, "length": 2.5}}})",
        "index.json", out, error))
        << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].file, "a.wav");
    EXPECT_TRUE(out[1].music);
    EXPECT_EQ(out[1].seconds, 2.5);
    // The same vector is passed again without clearing it. Finding snd_c at position 0 shows that
    // a parse replaces earlier entries instead of appending to them.
    ASSERT_TRUE(engine::parseAudioIndex(R"([{"name": "snd_c", "seconds": 0}])", "index.json", out, error))
        << error;
    EXPECT_EQ(out.at(0).name, "snd_c");
    // Zero is accepted as a length; the refusals below start at negative values.
    EXPECT_EQ(out.at(0).seconds, 0.0);
}

TEST(AudioIndex, RefusesWhatIsNoIndexNamingTheEntry) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The length may be called seconds, duration or length, and the message repeats the word the
    // index used. 1e300 is finite yet still refused, so a check for infinity alone would not do.
    // An unnamed list entry is called by its position, counted from 1.
    const Case cases[] = {
        {R"({"snd_a": {"file": "a.wav", "seconds": 1e300}})",
         "sound 'snd_a' seconds is 1e+300, not a length"},
        {R"({"snd_a": {"duration": -1}})", "sound 'snd_a' duration is -1"},
        {R"({"snd_a": {"length": "long"}})", "sound 'snd_a' length is \"long\""},
        {R"({"snd_a": {"file": 3}})", "sound 'snd_a' its file is not a name"},
        {R"({"snd_a": {"music": 1}})", "sound 'snd_a' its music flag"},
        {R"({"snd_a": 7})", "sound 'snd_a' is neither a file name nor an object"},
        {R"([{"file": "a.wav"}])", "sound '#1' has no name"},
        {R"({"sounds": 5})", "\"sounds\" is not a list"},
        {"{ not json", "is not a sound index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<AudioIndexEntry> out;
        std::string error;
        EXPECT_FALSE(engine::parseAudioIndex(c.text, "audio/index.json", out, error));
        // rfind with start 0 can only match at the very beginning, so this asks whether the
        // message opens with the index's path.
        EXPECT_EQ(error.rfind("audio/index.json", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(out.empty());
    }
}

// An Ogg Vorbis file's first page (the identification header at 44100 Hz) and a last page whose
// sample position is `samples`.
std::vector<unsigned char> oggWith(std::uint64_t samples) {
    std::vector<unsigned char> b = {'O', 'g', 'g', 'S', 0, 2};
    // Pads the page header up to its segment count, which is byte 26.
    b.resize(26, 0);
    b.push_back(1);  // one segment
    b.push_back(30); // of 30 bytes
    const unsigned char id[] = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0, 0};
    b.insert(b.end(), std::begin(id), std::end(id));
    // The 16 bytes above and these 14 zeros make up the 30 bytes promised by the segment table;
    // change one and the other must follow.
    b.resize(b.size() + 14, 0);
    const std::size_t last = b.size();
    b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 4});
    // The position is stored lowest byte first, directly after the six bytes just written.
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<unsigned char>(samples >> (8 * i)));
    b.resize(last + 27, 0);
    return b;
}

TEST(SoundLength, HeadersClaimingMoreThanASaneLengthGiveNone) {
    const auto ten = oggWith(441000);
    // 441000 samples / 44100 Hz = 10 s. The fallback of -1 makes a missing length fail the
    // comparison instead of throwing.
    EXPECT_DOUBLE_EQ(engine::soundSeconds(ten.data(), ten.size()).value_or(-1), 10);
    // First the largest 64-bit position, then one second more than an hour: 44100 × 3601 =
    // 158804100 samples.
    for (const std::uint64_t samples : {~std::uint64_t{0}, std::uint64_t{44100} * 3601}) {
        const auto bad = oggWith(samples);
        EXPECT_FALSE(engine::soundSeconds(bad.data(), bad.size())) << samples;
    }
}

} // namespace
