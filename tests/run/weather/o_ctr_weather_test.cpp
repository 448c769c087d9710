// The weather of Ancient City and Mountain Village: when spells are drawn and with what odds, how
// long they last, the rain's sound, and the Mountain Village rainbow's call and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/particles.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "stages/mountain/o_rainbow.hpp"
#include "stages/scenery_fixture.hpp"
#include "startup/levels/level_number.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using stage_support::SceneryFixture;

namespace {

// Audio that also forgets a sound when it is stopped by name.
class WeatherAudio : public testing_support::FakeAudio {
public:
    // Takes out every entry of that name, not just one, so a sound started twice is silent after a
    // single stop.
    void stopSound(std::string_view sound) override {
        ++stops;
        playing.erase(std::remove(playing.begin(), playing.end(), std::string(sound)), playing.end());
    }
    // Counts looping starts only, and a stop does not lower the count, so a loop that was stopped
    // and started again gives 2. The base's list has to be named in full because this method hides
    // it.
    int plays(const std::string& sound) const {
        return static_cast<int>(std::count_if(testing_support::FakeAudio::plays.begin(),
                                              testing_support::FakeAudio::plays.end(),
                                              [&](const auto& p) { return p.sound == sound && p.loop; }));
    }
    // Goes up on every call, even when the named sound was not playing.
    int stops = 0;
};

struct WeatherFixture : SceneryFixture {
    WeatherAudio weatherAudio;
    // The audio is a member of this struct and is destroyed before the base's game, so the game
    // has to let go of it here or it would keep a dangling pointer.
    ~WeatherFixture() {
        if (game) game->setAudio(nullptr);
    }
    // The order matters: the game must exist before its audio can be replaced, and the level is
    // written before the controller is created, so that the controller finds it from its first
    // step. The game owns the instance returned.
    o_ctr_weather& start(int level) {
        startWithArt();
        game->setAudio(&weatherAudio);
        startUpVars(g()).lastBackground = level;
        return game->create<o_ctr_weather>(10, 10);
    }
    // Runs one weather draw now (in the next frame) and reports what it brought.
    void draw(o_ctr_weather& w) {
        // Overwrites whatever wait is left, so each call costs one frame instead of the usual 50
        // and a test can afford hundreds of draws.
        w.alarm[o_ctr_weather::kWeatherDraw] = 1;
        frames(1);
    }
};

} // namespace

TEST(Weather, NoSpellBeforeTenPassedObstacles) {
    for (int level : {kAncientCity, kMountainVillage}) {
        WeatherFixture f;
        o_ctr_weather& w = f.start(level);
        for (int passed = 0; passed < 10; ++passed) {
            runVars(f.g()).obstPassed = passed;
            // Sixty draws make a silent pass by luck very unlikely: at odds of one in three, all
            // sixty would come up empty about 3 times in 100,000,000,000.
            for (int i = 0; i < 60; ++i) {
                f.draw(w);
                ASSERT_EQ(w.rainOn + w.snowOn, 0) << "level " << level << " at " << passed;
                // A draw that brings nothing still sets the next one 50 frames ahead; without that
                // the weather would never be tried again.
                ASSERT_EQ(w.alarm[o_ctr_weather::kWeatherDraw], 50);
            }
        }
        EXPECT_EQ(w.hadEffect, 0);
    }
}

TEST(Weather, EachLevelDrawsItsSpellsWithItsOwnOdds) {
    struct Case {
        int level, passed, hadEffect;
        double rain, snow; // expected shares of draws
    };
    // The rows pair up to show when an earlier spell matters. At 15 and 17 obstacles a set
    // hadEffect rules out any new spell, while at 31 and 40 spells are still drawn with it set.
    const Case cases[] = {
        {kAncientCity, 20, 0, 1.0 / 3, 0},
        {kAncientCity, 31, 1, 1.0 / 3, 0},
        {kAncientCity, 15, 0, 1.0 / 2, 0},
        {kAncientCity, 15, 1, 0, 0},
        {kMountainVillage, 40, 1, 1.0 / 4, 1.0 / 2},
        {kMountainVillage, 17, 0, 1.0 / 3, 1.0 / 3},
        {kMountainVillage, 17, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " at " << c.passed << " had " << c.hadEffect);
        WeatherFixture f;
        o_ctr_weather& w = f.start(c.level);
        runVars(f.g()).obstPassed = c.passed;
        constexpr int kDraws = 1200;
        int rain = 0, snow = 0;
        for (int i = 0; i < kDraws; ++i) {
            // Puts the controller back before each draw to keep the draws independent. A spell
            // left on would hold up the next draw, and a hit sets hadEffect to 1, which at 15
            // obstacles would stop all later ones.
            w.rainOn = w.snowOn = 0;
            w.hadEffect = c.hadEffect;
            f.draw(w);
            rain += w.rainOn;
            snow += w.snowOn;
            if (w.rainOn || w.snowOn) {
                EXPECT_EQ(w.hadEffect, 1);
                // A spell is dated from the obstacle after the current one, so one drawn at 20 has
                // 21 as its start.
                EXPECT_EQ(w.obstStart, c.passed + 1);
            }
        }
        // One in three of 1200 draws is 400, so 340 to 460 passes. The spread of such a count is
        // about 16, which leaves more than three times that on either side.
        EXPECT_NEAR(rain, c.rain * kDraws, 60);
        EXPECT_NEAR(snow, c.snow * kDraws, 60);
    }
}

TEST(Weather, ASpellStartedAtTwentyLastsThroughTwentySixWithTheRainSound) {
    WeatherFixture f;
    o_ctr_weather& w = f.start(kAncientCity);
    runVars(f.g()).obstPassed = 20;
    while (!w.rainOn)
        f.draw(w);
    EXPECT_EQ(w.obstStart, 21);
    EXPECT_EQ(w.alarm[o_ctr_weather::kWeatherDraw], 50);
    // Lets the 50 frames run out exactly, so the draw comes due during the rain and is put off by
    // 100 frames instead of being made.
    f.frames(50);
    EXPECT_EQ(w.alarm[o_ctr_weather::kWeatherDraw], 100) << "while it rains the draws wait";
    // The start is 21, so the spell covers 21 to 26, six obstacles, and ends once 27 is reached.
    for (int passed = 20; passed <= 26; ++passed) {
        runVars(f.g()).obstPassed = passed;
        f.frames(3);
        ASSERT_EQ(w.rainOn, 1) << passed;
        EXPECT_TRUE(f.weatherAudio.isPlaying("snd_rain"));
    }
    EXPECT_EQ(f.weatherAudio.plays("snd_rain"), 1) << "started once, looping";
    runVars(f.g()).obstPassed = 27;
    f.frames(1);
    EXPECT_EQ(w.rainOn, 0);
    EXPECT_FALSE(f.weatherAudio.isPlaying("snd_rain"));
}

TEST(Weather, ASpellGoesOnBehindGameOverSoundAndAllButNoNewOneIsDrawn) {
    WeatherFixture f;
    o_ctr_weather& w = f.start(kAncientCity);
    runVars(f.g()).obstPassed = 30;
    while (!w.rainOn)
        f.draw(w);
    f.frames(2);
    runVars(f.g()).isGameOver = 1;
    f.weatherAudio.stopAll(); // the crash stops every sound
    f.frames(2);
    EXPECT_EQ(w.rainOn, 1);
    EXPECT_TRUE(f.weatherAudio.isPlaying("snd_rain")) << "the rain's sound comes back";
    EXPECT_EQ(f.weatherAudio.plays("snd_rain"), 2);
    // The spell began at 31, so 40 is well past its end. It must still finish after game over, or
    // the rain and its sound would go on without limit.
    runVars(f.g()).obstPassed = 40;
    f.frames(1);
    EXPECT_EQ(w.rainOn, 0);
    f.draw(w);
    // The forced draw fires and is not set again; -1 is an alarm at rest.
    EXPECT_EQ(w.alarm[o_ctr_weather::kWeatherDraw], -1) << "the draws are over";
}

TEST(Weather, TheRainsSoundGoesWhenAnotherPartClearsTheRainAndNeverPlaysWithEffectsSoundOff) {
    WeatherFixture f;
    o_ctr_weather& w = f.start(kMountainVillage);
    runVars(f.g()).obstPassed = 20;
    while (!w.rainOn) {
        // A draw in this level may bring snow instead. Clearing it before the next try keeps the
        // loop going until rain comes.
        w.snowOn = 0;
        f.draw(w);
    }
    f.frames(1);
    EXPECT_TRUE(f.weatherAudio.isPlaying("snd_rain"));
    w.rainOn = 0; // the closing wave or the continue offer clears the weather
    f.frames(1);
    EXPECT_FALSE(f.weatherAudio.isPlaying("snd_rain"));

    startUpCommonVars(f.g()).soundEffectsOn = 0;
    // Rain is switched on directly, so the silence below comes from the setting and not from the
    // lack of a spell.
    w.rainOn = 1;
    f.frames(5);
    EXPECT_FALSE(f.weatherAudio.isPlaying("snd_rain"));
}

TEST(Weather, RainAndSnowFallBehindThePlay) {
    WeatherFixture f;
    o_ctr_weather& w = f.start(kMountainVillage);
    w.snowOn = 1;
    // With no obstacle passed yet, a start of 1 keeps the spell set by hand within its span for
    // all 20 frames.
    w.obstStart = 1;
    f.frames(20);
    const engine::ParticleSystem* below = engine::ParticleSystem::find(*f.game, engine::EffectLayer::Below);
    ASSERT_NE(below, nullptr);
    EXPECT_GT(below->count(), 10u);
    // A null result means that no particle system was made for the upper layer at all, which is
    // stricter than finding an empty one.
    EXPECT_EQ(engine::ParticleSystem::find(*f.game, engine::EffectLayer::Above), nullptr);
}

namespace {
// Both pointers refer to instances the game owns and are null until start has run. This start
// hides the base's and returns nothing, so tests reach the controller through the pointer.
struct RainbowFixture : WeatherFixture {
    o_ctr_weather* weather = nullptr;
    o_rainbow* rainbow = nullptr;
    void start(int level) {
        weather = &WeatherFixture::start(level);
        rainbow = &game->create<o_rainbow>(230, 140);
    }
};
} // namespace

TEST(Rainbow, ComesAtMultiplesOfFifteenOnlyInMountainVillage) {
    struct Case {
        int level, passed;
        bool comes;
    };
    // Zero is a multiple of fifteen too, yet it must bring nothing, or every run would open with a
    // rainbow. The Ancient City row uses a count that does bring one in the other level.
    const Case cases[] = {
        {kMountainVillage, 15, true},  {kMountainVillage, 30, true},  {kMountainVillage, 45, true},
        {kMountainVillage, 14, false}, {kMountainVillage, 16, false}, {kMountainVillage, 0, false},
        {kAncientCity, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " at " << c.passed);
        RainbowFixture f;
        f.start(c.level);
        runVars(f.g()).obstPassed = c.passed;
        f.frames(30);
        EXPECT_EQ(f.weather->rainbowOn, c.comes ? 1 : 0);
        EXPECT_EQ(f.rainbow->visible, c.comes);
    }
}

TEST(Rainbow, WaitsFadesInHoldsAndFadesOutThenMayComeAgain) {
    RainbowFixture f;
    f.start(kMountainVillage);
    // Called directly so that the frame counts start from a known point.
    f.weather->activateRainbow();
    EXPECT_TRUE(f.rainbow->visible);
    f.frames(99);
    EXPECT_DOUBLE_EQ(f.rainbow->alpha, 0.2) << "it waits faintly for 100 frames";
    f.frames(1);
    EXPECT_DOUBLE_EQ(f.rainbow->alpha, 0.25);
    // One step has already gone from 0.2 to 0.25; fifteen more of 0.05 add the missing 0.75.
    f.frames(15 * 10);
    EXPECT_DOUBLE_EQ(f.rainbow->alpha, 1) << "16 steps of 0.05, 10 frames apart";
    // The full opacity lasts 210 frames, and the test stops one short of that, so the single frame
    // that follows must show the first step down.
    f.frames(10 + 200 - 1);
    EXPECT_DOUBLE_EQ(f.rainbow->alpha, 1) << "it holds";
    f.frames(1);
    EXPECT_DOUBLE_EQ(f.rainbow->alpha, 0.95);
    // From 0.95, nineteen steps of 0.05 reach 0. This comparison leaves practically no room for a
    // rounding remainder at 0.
    f.frames(19 * 10);
    EXPECT_DOUBLE_EQ(f.rainbow->alpha, 0);
    EXPECT_EQ(f.weather->rainbowOn, 1);
    // The flag falls one step later than the opacity reaches 0, and only then can the rainbow be
    // called again.
    f.frames(10);
    EXPECT_EQ(f.weather->rainbowOn, 0);
    EXPECT_TRUE(f.rainbow->visible) << "visible at opacity 0 until it is called again";

    runVars(f.g()).obstPassed = 30;
    for (int i = 0; i < 30 && !f.weather->rainbowOn; ++i)
        f.frames(1);
    ASSERT_EQ(f.weather->rainbowOn, 1);
    f.frames(100);
    EXPECT_DOUBLE_EQ(f.rainbow->alpha, 0.05) << "later calls rise from nothing";
}

TEST(Rainbow, NotCalledAgainWhileOutAndHiddenForGoodByAFadeStepAfterGameOver) {
    RainbowFixture f;
    f.start(kMountainVillage);
    runVars(f.g()).obstPassed = 15;
    f.frames(30);
    ASSERT_EQ(f.weather->rainbowOn, 1);
    // The wait still left before the first fade step. A repeated call would start it afresh, so a
    // drop of exactly 5 after 5 frames proves there was none, although the count still stands at
    // 15.
    const int fadeIn = f.weather->alarm[o_ctr_weather::kRainbowFadeIn];
    f.frames(5);
    EXPECT_EQ(f.weather->alarm[o_ctr_weather::kRainbowFadeIn], fadeIn - 5) << "no second call while out";
    runVars(f.g()).isGameOver = 1;
    // Five frames more than the wait that is left, so the fade step falls due with the game
    // already over. That step hides the rainbow and leaves rainbowOn at 1, which keeps further
    // calls away.
    f.frames(fadeIn);
    EXPECT_FALSE(f.rainbow->visible);
    EXPECT_EQ(f.weather->rainbowOn, 1);
    f.frames(600);
    EXPECT_FALSE(f.rainbow->visible) << "it does not come back";
}
