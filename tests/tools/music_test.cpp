// Music recipes: note tokens, arrangement checks and the seamless loop.
#include <cmath>
#include <gtest/gtest.h>

#include "common/tool_error.hpp"
#include "synth/music.hpp"
#include "tools/temp_dir.hpp"

using namespace tools::synth;
using tools_test::TempDir;

namespace {

// A token's length n is a fraction of a whole note, so it lasts 4/n beats: /4 is 1 beat, /8. is
// 0.5 and half again, /12 is a triplet third, and /1*2 is 4 beats doubled.
TEST(MusicTokens, LengthsChordsRestsHitsAndVelocities) {
    std::vector<NoteEvent> notes;
    // The 4 is the meter and the 10 is the beat on which the first token starts, so positions come
    // out as 10, 11, 12 and so on, while the returned length leaves that offset out.
    double len = parsePatternTokens({"C5/4", "D5/8.", "r/16", "C4+E4+G4/2", "x/8@0.5", "E5/12", "F5/1*2"}, 4,
                                    notes, 10);
    EXPECT_NEAR(len, 1 + 0.75 + 0.25 + 2 + 0.5 + 1.0 / 3 + 8, 1e-12);
    ASSERT_EQ(notes.size(), 6u); // the rest makes no note
    EXPECT_DOUBLE_EQ(notes[0].beat, 10);
    EXPECT_EQ(notes[0].keys, std::vector<int>{72});
    EXPECT_DOUBLE_EQ(notes[1].beat, 11);
    EXPECT_DOUBLE_EQ(notes[1].beats, 0.75);
    // The rest adds no event but still moves time on: 11 + 0.75 + 0.25 = 12.
    EXPECT_DOUBLE_EQ(notes[2].beat, 12); // after the rest
    EXPECT_EQ(notes[2].keys, (std::vector<int>{60, 64, 67}));
    // An x hit has no pitch, which shows as an empty key list rather than as some special key
    // number.
    EXPECT_TRUE(notes[3].keys.empty());
    EXPECT_DOUBLE_EQ(notes[3].velocity, 0.5);
    EXPECT_NEAR(notes[4].beats, 1.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(notes[5].beats, 8);
}

// A bar line is a check, not a sound: in a meter of 4 it must fall on a multiple of 4 beats. The
// two cases here reach it after 1 beat and after 4.5 beats. A length of 0 is refused with the same
// message as a missing one.
TEST(MusicTokens, RefusesBadTokensAndMisplacedBarLines) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"C5"}, "has no length"}, {{"H5/4"}, "not a note name"},  {{"C5/0"}, "has no length"},
        {{"C5/4@3"}, "velocity"},  {{"C5/4", "|"}, "off the bar"}, {{"C5/1", "D5/8", "|"}, "off the bar"},
    };
    for (const auto& [tokens, why] : cases) {
        std::vector<NoteEvent> notes;
        try {
            parsePatternTokens(tokens, 4, notes, 0);
            ADD_FAILURE() << "accepted " << tokens[0];
        } catch (const tools::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << tokens[0] << " -> " << e.what();
        }
    }
}

// SetUp puts the instruments in a subfolder, while the recipes name them as plain tick.txt and
// tone.txt, so the parser has to look in the instruments folder beside the recipe. The tick dies
// away by itself (sustain 0); the tone holds its level and has a 0.2 s release, which the wrap
// test relies on.
class MusicRecipeTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        dir.write("instruments/tick.txt", "layer wave=sine freq=1000 adsr=0.001,0.02,0,0.005\n");
        dir.write("instruments/tone.txt", "sound legato=1\nlayer wave=sine adsr=0.001,0,1,0.2\n");
    }
    // The header lines come before the body, so bodies can use both instruments without declaring
    // them. The file's name matters too: the tests expect it as the recipe's name and inside error
    // messages.
    MusicRecipe parse(const std::string& body) {
        return parseMusicRecipe(dir.write("snd_song.txt", "music tempo=120 meter=4\n"
                                                          "instrument tick tick.txt\n"
                                                          "instrument tone tone.txt gain=0.5\n" +
                                                              body));
    }
};

TEST_F(MusicRecipeTest, ArrangesPatternsIntoTracksOfWholeBars) {
    auto m = parse("pattern beat x/4 x/4 x/4 x/4 |\n"
                   "pattern tune C5/2 E5/2 |\n"
                   "pattern tune G5/1 |\n" // continues the pattern
                   "track drums instrument=tick : beat*4\n"
                   "track melody instrument=tone transpose=12 : tune tune\n");
    EXPECT_EQ(m.name, "snd_song");
    ASSERT_EQ(m.tracks.size(), 2u);
    // Both tracks must come to the same length: beat is 4 beats played 4 times, and tune is two
    // bars (8 beats) played twice. At 120 beats a minute, 16 beats take 8 s.
    EXPECT_DOUBLE_EQ(m.loopBeats, 16);
    EXPECT_DOUBLE_EQ(m.seconds(), 8);
    EXPECT_EQ(m.tracks[0].notes.size(), 16u);
    ASSERT_EQ(m.tracks[1].notes.size(), 6u);
    // Note 3 is the first note of the second pass through tune, which starts after the 8 beats of
    // the first.
    EXPECT_DOUBLE_EQ(m.tracks[1].notes[3].beat, 8);
    EXPECT_EQ(m.tracks[1].transpose, 12);
    EXPECT_DOUBLE_EQ(m.instruments[1].gain, 0.5);
}

TEST_F(MusicRecipeTest, RefusesArrangementsThatCannotLoop) {
    // The first case ends after 4 + 1 = 5 beats, off the bar. In the second, t lasts 4 beats and u
    // lasts 8, so they could not repeat together.
    const std::pair<const char*, const char*> cases[] = {
        {"pattern a x/4 x/4 x/4 x/4\npattern b x/4\ntrack t instrument=tick : a b\n", "end on a bar line"},
        {"pattern a x/1\ntrack t instrument=tick : a\ntrack u instrument=tick : a*2\n",
         "but track 't' lasts"},
        {"pattern a x/1\ntrack t instrument=tick : a missing\n", "no pattern 'missing'"},
        {"pattern a x/1\ntrack t instrument=drum : a\n", "no instrument 'drum'"},
        {"pattern a x/1\ntrack t : a\n", "instrument=NAME is missing"},
        {"instrument x nowhere.txt\n", "does not exist"},
        {"pattern a x/1\ntrack t instrument=tick echo=1,0.99,0.5 : a\n", "feedback below"},
        {"chord a C4\n", "a line starts with"},
    };
    for (const auto& [body, why] : cases) {
        try {
            parse(body);
            ADD_FAILURE() << "accepted:\n" << body;
        } catch (const tools::ToolError& e) {
            // Both the reason and the recipe's file name must be in the message, since the type of
            // the exception alone would not tell these cases apart.
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << body << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find("snd_song.txt"), std::string::npos) << e.what();
        }
    }
}

// Gives the index of the first sample louder than 0.001 at or after from, or b.size() when there
// is none, so a silent buffer fails a position check instead of matching by chance.
std::size_t firstSound(const Buffer& b, std::size_t from = 0) {
    for (std::size_t i = from; i < b.size(); ++i)
        if (std::fabs(b[i]) > 1e-3f) return i;
    return b.size();
}

TEST_F(MusicRecipeTest, NotesLandOnTheirBeatsAndTheTailWrapsToTheStart) {
    // One bar at 120 beats a minute = 2 s. A tick on beat 3 only; a tone held over the loop's end.
    auto m = parse("pattern ticks r/4 r/4 x/4 r/4 |\n"
                   "pattern held r/2 r/4 A4/4 |\n"
                   "track t instrument=tick : ticks\n"
                   "track h instrument=tone : held\n");
    Buffer b = renderMusic(m);
    // Four beats at 120 a minute are 2 s. The release running past that point must be folded back,
    // not appended, or the buffer would be longer than the loop.
    ASSERT_EQ(b.size(), static_cast<std::size_t>(2 * kSampleRate));
    // The held A4 (key up at the loop's end, 0.2 s release) sounds again at the very start.
    EXPECT_GT(std::fabs(*std::max_element(b.begin(), b.begin() + 2000,
                                          [](float x, float y) { return std::fabs(x) < std::fabs(y); })),
              0.05f);
    // Between the release dying out and the tick on beat 3 (1 s) there is silence.
    std::size_t tick = firstSound(b, static_cast<std::size_t>(0.3 * kSampleRate));
    // The search began at 0.3 s, beyond the 0.2 s release, so the wrapped tail cannot be taken for
    // the tick. Beat 3 starts two beats in, at 1 s; the few samples of slack cover the tick's 1 ms
    // attack climbing past the threshold.
    EXPECT_NEAR(static_cast<double>(tick), kSampleRate * 1.0, 5.0);
    EXPECT_EQ(renderMusic(m), b); // the same recipe always gives the same samples
}

// The overhang of 5 samples is longer than the loop of 4, so it has to wrap more than once: sample
// 0 collects 1 + 10 + 100 = 111, while sample 1 gets 2 + 20 = 22.
TEST(MusicLoop, FoldTailAddsTheOverhangOntoTheStart) {
    Buffer b{1, 2, 3, 4, 10, 20, 30, 40, 100};
    foldTail(b, 4);
    EXPECT_EQ(b, (Buffer{111, 22, 33, 44}));
}

} // namespace
