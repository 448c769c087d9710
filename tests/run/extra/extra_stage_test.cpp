// The closing wave of every level: its counts by level and difficulty, its timeline from the
// start signal to "Well done!" and the level's completion, and the ways a run leaves it early.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/floating_message.hpp"
#include "engine/gui_animated_text.hpp"
#include "run/extra/extra_stage_quota.hpp"
#include "run/extra/o_ctr_extraStage.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/pieces/o_fireRing.hpp"
#include "run/run_fixture.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "stages/effects/o_fadeOut.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/power_up.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// Frames in a second. The stage's timers are written as multiples of it, so 4 * R is 120 frames.
constexpr int R = 30;

// What one play of the closing wave produced. Asked and sent are kept apart because birds come in
// threes: a quota of 25 takes nine waves and sends 27.
struct Wave {
    int birdsAsked = 0;
    int birdsSent = 0;
    // Counted as the number of frames in which at least one bird was created, so birds made in the
    // same frame are one wave.
    int waves = 0;
    int removeBirdsCoins = 0;
    int coins = 0;
    int normalCoinsAsked = 0;
    long startFrame = 0; // frame the stage started (inExtraLevel 1)
    long wellDone = 0;   // frame "Well done!" appeared
    long completed = 0;  // frame the level completed panel was made
    std::vector<long> flockSounds;
    bool twoRemoveCoinsAtOnce = false;
};

// Call ready first, then hand the controller it returns to play. Tests that need to stop partway
// give the signal and step the frames themselves.
struct ClosingWave : RunFixture {
    // A run of `level` whose balloon has passed `passed` obstacles; the balloon is taken out of the
    // sky so it neither takes the wave's coins nor meets its birds.
    o_ctr_extraStage& ready(int level, int passed = -1, std::uint64_t seed = 5) {
        bootWithArt(seed);
        startRun(level);
        startUpVars(g()).highScore = 100; // past the first-run help
        frames(1);
        // A negative value stands for the level's own goal, which can be read only after startRun
        // has set the current level.
        if (passed < 0) passed = runVars(g()).currLevel->obstForLevel;
        runVars(g()).obstPassed = passed;
        game->destroyAll<o_balloon>();
        return *game->first<o_ctr_extraStage>();
    }

    // Gives the start signal, as the obstacle controller does, and plays the wave to its end.
    // The coins come on timers of their own, and the wave's end stops them: a short last wave can
    // end the stage before every coin is out. With `holdLastWave` the last wave's birds wait in
    // the sky until every coin has been sent, so the quotas themselves show.
    Wave play(o_ctr_extraStage& ctr, bool holdLastWave = true, long limit = 6000) {
        Wave w;
        ctr.onUserEvent(0);
        std::map<long, int> birdFrames;
        // Both positions start at the current end of their lists, so events and sounds from the
        // boot and the run's start are not taken for the wave's.
        std::size_t seen = trace.events.size();
        std::size_t plays = audio.plays.size();
        // The loop stops when the panel appears or at the limit, 200 seconds by default. A stage
        // that never finishes leaves completed at 0, which the callers can test.
        for (long i = 0; i < limit && !w.completed; ++i) {
            frames(1);
            const long now = game->frameNumber();
            // The quotas are read in the first frame the stage is seen running, since the
            // controller works them out when it starts and not at the signal.
            if (!w.startFrame && ctr.inExtraLevel) {
                w.startFrame = now;
                w.birdsAsked = ctr.maxBirds;
                w.normalCoinsAsked = ctr.maxNormalCoins;
            }
            for (; seen < trace.events.size(); ++seen) {
                const auto& e = trace.events[seen];
                // Anything created between the signal and the start is passed over. The position
                // still advances, so those events are not looked at again later.
                if (e.value("event", "") != "create" || !w.startFrame) continue;
                const std::string type = e.value("type", "");
                if (type == "o_bird") ++birdFrames[now];
                if (type == "o_removeBirdsCoin") ++w.removeBirdsCoins;
                if (type == "o_coin01") ++w.coins;
                // Only the first label is taken. "GET READY!!" does not interfere, because it is a
                // different type, FloatingMessage.
                if (type == "GuiAnimatedText" && !w.wellDone) w.wellDone = now;
                if (type == "o_LevelCompleted") w.completed = now;
            }
            for (; plays < audio.plays.size(); ++plays) {
                const std::string& s = audio.plays[plays].sound;
                if (s == "snd_bird01" || s == "snd_bird02" || s == "snd_ufo01") w.flockSounds.push_back(now);
            }
            // Checked once a frame while the wave plays, because two of these coins together could
            // be gone again by the end.
            if (game->count<o_removeBirdsCoin>() > 1) w.twoRemoveCoinsAtOnce = true;
            // Birds are held only after the last wave is out. The stage waits for an empty sky, so
            // birds standing still keep it open while the coin timers catch up.
            if (holdLastWave && ctr.inExtraLevel && ctr.birdsGenerated >= ctr.maxBirds) {
                const bool coinsOut =
                    ctr.normalCoinsGenerated >= ctr.maxNormalCoins && ctr.coinsGenerated >= ctr.maxCoins;
                // The speed is written again in each frame, over whatever the birds were created
                // with. At -4 they leave on the left and the stage can end.
                game->forEach<o_bird>([&](o_bird& b) { b.hspeed = coinsOut ? -4 : 0; });
            }
        }
        for (const auto& [frame, n] : birdFrames) {
            w.birdsSent += n;
            ++w.waves;
        }
        return w;
    }
};

} // namespace

TEST(ExtraStageQuota, FifteenTwentyFiveOrThirtyFiveByDifficulty) {
    EXPECT_EQ(numBirds(0), 15);
    EXPECT_EQ(numBirds(1), 25);
    EXPECT_EQ(numBirds(2), 35);
    EXPECT_EQ(numCoins(0), 15);
    EXPECT_EQ(numCoins(2), 35);
    // A difficulty outside 0 to 2 gives no birds at all, not the nearest known count.
    EXPECT_EQ(numBirds(3), 0);
}

// One row of expectations. The sent birds are the asked ones rounded up to full waves of three: 35
// asked takes 12 waves and sends 36, while 15 and 45 come out even.
struct CountCase {
    int level;
    int passed; // -1: the level's goal
    int birdsAsked, birdsSent, waves, removeBirdsCoins, coins;
};

class ExtraStageCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(ExtraStageCounts, SendsTheLevelsBirdsAndCoins) {
    const CountCase c = GetParam();
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(c.level, c.passed);
    const Wave w = f.play(ctr);
    EXPECT_EQ(w.birdsAsked, c.birdsAsked);
    EXPECT_EQ(w.birdsSent, c.birdsSent);
    EXPECT_EQ(w.waves, c.waves);
    // In these rows there is one such coin for every five birds asked: 15 gives 3, 25 gives 5, 35
    // gives 7 and 45 gives 9.
    EXPECT_EQ(w.removeBirdsCoins, c.removeBirdsCoins);
    EXPECT_EQ(w.coins, c.coins);
    // However many are sent, the sky holds at most one of them at a time.
    EXPECT_FALSE(w.twoRemoveCoinsAtOnce);
    EXPECT_GT(w.completed, 0) << "the level is completed";
    // The time between waves is the same for every level and difficulty in the table. A harder
    // level gets more waves, not faster ones.
    EXPECT_EQ(ctr.birdsEverySeconds, 4);
    EXPECT_EQ(ctr.alarmBirds, 4 * R);
}

// Level 5 depends on the obstacles passed: 50 and 58 give the same 35 birds, and 90 and 200 both
// give 45. Its ordinary coins stay at 10 throughout.
INSTANTIATE_TEST_SUITE_P(Levels, ExtraStageCounts,
                         ::testing::Values(CountCase{1, -1, 15, 15, 5, 3, 15},  // Desert Town, difficulty 0
                                           CountCase{2, -1, 25, 27, 9, 5, 25},  // Arena, difficulty 1
                                           CountCase{3, -1, 25, 27, 9, 5, 25},  // Ancient City, difficulty 1
                                           CountCase{4, -1, 35, 36, 12, 7, 35}, // Mountain Village, 2
                                           CountCase{5, 50, 35, 36, 12, 7, 10}, // Outer Space at 50
                                           CountCase{5, 58, 35, 36, 12, 7, 10}, // floor(58 / 10) = 5
                                           CountCase{5, 90, 45, 45, 15, 9, 10}, // the cap
                                           CountCase{5, 200, 45, 45, 15, 9, 10}));

TEST(ExtraStage, TheWavesEndCutsTheCoinsShort) {
    int cut = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        ClosingWave f;
        o_ctr_extraStage& ctr = f.ready(1, -1, seed);
        // The last wave is not held here, so the birds' own speeds decide when the sky is empty
        // and how many coins got out before that.
        const Wave w = f.play(ctr, false);
        EXPECT_EQ(w.birdsSent, 15);
        EXPECT_LE(w.coins, 15);
        // The seeds change the speeds, so the count is given as a range: at least 10 of the 15
        // coins must have come out in any of the six plays.
        EXPECT_GE(w.coins, 10);
        // The comparison adds 1 for a shortened stage and 0 otherwise. The sum is only reported
        // and sets no condition.
        cut += w.coins < 15;
    }
    SUCCEED() << cut << " of 6 stages ended before their last coin";
}

TEST(ExtraStage, IntervalsFollowTheCounts) {
    struct Row {
        int level, passed, normalCoins, coins;
    };
    // alarmNormalCoins = 4R / maxNormalCoins and alarmCoins = 4R / maxCoins, rounded.
    for (const Row r : {Row{1, -1, 8, 40}, Row{2, -1, 5, 24}, Row{4, -1, 3, 17}, Row{5, 50, 12, 17}}) {
        SCOPED_TRACE(r.level);
        ClosingWave f;
        o_ctr_extraStage& ctr = f.ready(r.level, r.passed);
        ctr.onUserEvent(0);
        // The intervals are set when the stage starts, one second after the signal, so they cannot
        // be read before these frames have passed.
        f.frames(R);
        ASSERT_EQ(ctr.inExtraLevel, 1);
        // For level 1, 120 / 15 is 8. For level 2, 120 / 25 is 4.8 and rounds up to 5, and for
        // level 4, 120 / 35 is about 3.4 and rounds down to 3.
        EXPECT_EQ(ctr.alarmNormalCoins, r.normalCoins);
        // The same 120 frames are shared among far fewer coins: 3 give 40, 5 give 24, and 7 give
        // about 17.1, so 17.
        EXPECT_EQ(ctr.alarmCoins, r.coins);
    }
}

TEST(ExtraStage, TheSignalStopsTheColumnsAndTheStageStartsASecondLater) {
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(2);
    runVars(f.g()).QM_effect = kFasterScroll;
    runVars(f.g()).inQM = 1;
    ctr.onUserEvent(0);
    // No frame has run since the signal, so the columns are stopped by the call itself and not by
    // the start a second later.
    EXPECT_EQ(obstacleVars(f.g()).createSwords, 0);
    // 29 of the 30 frames, the last moment before the start. The objects made next are therefore
    // in the sky in the very frame that has to clear it.
    f.frames(R - 1);
    EXPECT_EQ(ctr.inExtraLevel, 0) << "signalled, not started";
    f.game->create<o_coin01>(300, 300);
    f.game->create<o_heart01>(300, 200);
    f.game->create<o_bird>(300, 100).sprite = f.game->sprite("spr_dove");
    const double w = f.game->roomWidth();
    o_column01& beyond = *f.game->first<o_column01>();
    // Twenty past the right edge, well over the w - 2 that the remaining pieces are held to below,
    // so keeping it would fail the test.
    beyond.x = w + 20;
    f.frames(1);
    EXPECT_EQ(ctr.inExtraLevel, 1);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0) << "a running power-up ends";
    EXPECT_EQ(runVars(f.g()).inQM, 0);
    EXPECT_FALSE(f.game->exists<o_coin01>());
    EXPECT_FALSE(f.game->exists<o_heart01>());
    EXPECT_FALSE(f.game->exists<o_bird>());
    f.game->forEach<o_column01>(
        [&](o_column01& p) { EXPECT_LE(p.x, w - 5 + 3) << "pieces not in view are gone"; });
    EXPECT_TRUE(f.game->exists<o_fadeOut>()) << "the rest fade away";

    // "GET READY!!" and the help line float up.
    std::vector<std::string> texts;
    f.game->forEach<engine::FloatingMessage>([&](engine::FloatingMessage& m) { texts.push_back(m.text); });
    // The test stops here on a wrong count, since the two lines after it index the list.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "GET READY!!");
    EXPECT_EQ(texts[1], "Avoid the birds!#Collect coins for points.");
    // The alarm was set in this frame and still has its full 120 frames, the time the player gets
    // to read the messages before the first wave.
    EXPECT_EQ(ctr.alarm[o_ctr_extraStage::kBeginSending], 4 * R);
}

TEST(ExtraStage, OuterSpaceWarnsOfUfosAndSendsThemFast) {
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(5, 50);
    ctr.onUserEvent(0);
    f.frames(R);
    bool help = false;
    f.game->forEach<engine::FloatingMessage>([&](engine::FloatingMessage& m) {
        help = help || m.text == "Avoid the ufos!#Collect coins for points.";
    });
    EXPECT_TRUE(help);
    // The first wave is sent after 120 frames and the next is another 120 behind it. At 150 frames
    // exactly one wave of three has come.
    f.frames(4 * R + R);
    int ufos = 0;
    f.game->forEach<o_bird>([&](o_bird& b) {
        ++ufos;
        // Faster than the -3 to -5 a bird is created with, so the stage must have set the speed
        // afterwards.
        EXPECT_TRUE(b.hspeed == -5 || b.hspeed == -6);
        EXPECT_TRUE(b.sprite->name == "spr_ufo01" || b.sprite->name == "spr_ufo02");
    });
    EXPECT_EQ(ufos, 3);
}

TEST(ExtraStage, WavesKeepTheirBirdsApartAndInsideTheMargins) {
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(4);
    ctr.onUserEvent(0);
    const double h = f.game->roomHeight();
    // The loop ends with the level, or after 1200 frames if it does not complete.
    for (int i = 0; i < 40 * R && !runVars(f.g()).levelCompleted; ++i) {
        // The count is taken before the frame runs, and a rise afterwards marks a new wave. If one
        // bird leaves as three arrive it still rises by two.
        const int before = f.game->count<o_bird>();
        std::vector<double> ys;
        f.frames(1);
        f.game->forEach<o_bird>([&](o_bird& b) {
            // The product is zero, so this asks whether the bird still stands where it was made.
            // With the closeness to the right edge it picks out the birds of the newest wave.
            if (b.xstart == b.x + b.hspeed * 0 && b.x > f.game->roomWidth() - 10 - 6) ys.push_back(b.y);
        });
        if (f.game->count<o_bird>() <= before) continue;
        for (double y : ys) {
            // The margin is a seventh of the room's height at the top and bottom, with a small
            // allowance at either end.
            EXPECT_GE(y, h / 7 - 1);
            EXPECT_LE(y, h - h / 7 + 31);
        }
    }
    f.game->forEach<o_bird>([&](o_bird& b) { EXPECT_EQ(b.sprite->name, "spr_eagle"); });
}

TEST(ExtraStage, FlockSoundsTwiceAtTheStartThenOneAWave) {
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(1);
    const Wave w = f.play(ctr, false);
    ASSERT_GE(w.flockSounds.size(), 2u + 5u);
    // The two opening sounds come 20 and 80 frames after the start, both ahead of the first wave,
    // which is sent at 120.
    EXPECT_EQ(w.flockSounds[0] - w.startFrame, 20);
    EXPECT_EQ(w.flockSounds[1] - w.startFrame, 20 + 2 * R);
    // Level 1 has five waves, so seven sounds in all.
    EXPECT_EQ(w.flockSounds.size(), 2u + static_cast<std::size_t>(w.waves));
}

TEST(ExtraStage, WellDoneWaitsForTheLastBirdAndTheLevelCompletesAfterIt) {
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(1);
    ctr.onUserEvent(0);
    f.frames(R);
    int guard = 0;
    // One frame at a time, so the loop stops right as the last wave comes out and its birds are
    // still in the sky. The guard ends it after 60 seconds.
    while (ctr.birdsGenerated < ctr.maxBirds && ++guard < 60 * R)
        f.frames(1);
    ASSERT_EQ(ctr.birdsGenerated, 15);
    // One bird stays in the sky: the stage waits for it, in steps of 10 frames.
    o_bird* last = nullptr;
    f.game->forEach<o_bird>([&](o_bird& b) { last = &b; });
    ASSERT_NE(last, nullptr);
    // Standing still, it can never leave on its own, while the others have the next 20 seconds to
    // fly out.
    last->hspeed = 0;
    f.frames(20 * R);
    EXPECT_FALSE(f.game->exists<engine::GuiAnimatedText>());
    EXPECT_EQ(runVars(f.g()).levelCompleted, 0);
    f.game->forEach<o_bird>([](o_bird& b) { b.destroy(); });
    // A coin is put in the sky now so that its removal with the label can be seen.
    f.game->create<o_coin01>(300, 300);
    long waited = 0;
    // The limit of 40 lies above the 20 frames allowed below, so a late label fails the check
    // instead of hanging the test.
    while (!f.game->exists<engine::GuiAnimatedText>() && waited < 40) {
        f.frames(1);
        ++waited;
    }
    EXPECT_GE(waited, 10);
    EXPECT_LE(waited, 20);
    const engine::GuiAnimatedText& label = *f.game->first<engine::GuiAnimatedText>();
    EXPECT_EQ(label.text, "Well done!");
    // The run keeps the label's id under textGetReady, the same field whatever the label says.
    EXPECT_EQ(label.id(), runVars(f.g()).textGetReady);
    EXPECT_EQ(label.font, startUpCommonVars(f.g()).fontGameSmall);
    EXPECT_DOUBLE_EQ(label.width, 80);
    EXPECT_DOUBLE_EQ(label.y, f.game->roomHeight() / 5.0);
    EXPECT_TRUE(label.alternateWords);
    // The level counts as completed as soon as the label appears, a full 60 frames before the
    // panel is made.
    EXPECT_EQ(runVars(f.g()).levelCompleted, 1);
    EXPECT_FALSE(f.game->exists<o_coin01>()) << "the coins still flying are taken away";
    // 59 frames and then one more: the label, the stage flag and the panel all change in the 60th
    // frame, not one after another.
    f.frames(59);
    EXPECT_FALSE(f.game->exists<o_LevelCompleted>());
    f.frames(1);
    EXPECT_FALSE(f.game->exists<engine::GuiAnimatedText>());
    EXPECT_EQ(ctr.inExtraLevel, 0);
    EXPECT_TRUE(f.game->exists<o_LevelCompleted>());
}

TEST(ExtraStage, ARunEndingBetweenTheSignalAndTheStartHasNoExtraStage) {
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(2);
    ctr.onUserEvent(0);
    f.frames(10);
    // Only the flag is set, ten frames into the 30 between signal and start. The stage must look
    // at it when its timer runs out.
    runVars(f.g()).isGameOver = 1;
    f.frames(3 * R);
    EXPECT_EQ(ctr.inExtraLevel, 0);
    EXPECT_EQ(obstacleVars(f.g()).createSwords, 0) << "the columns have stopped all the same";
    // By now 400 frames have gone by. Had the stage started at 30, its first wave would have come
    // at about 150, and others after it.
    f.frames(10 * R);
    EXPECT_FALSE(f.game->exists<o_bird>());
    EXPECT_FALSE(f.game->exists<o_removeBirdsCoin>());
    EXPECT_FALSE(f.game->exists<o_LevelCompleted>());
}

TEST(ExtraStage, AGameOverDuringTheWaveStopsEverything) {
    ClosingWave f;
    o_ctr_extraStage& ctr = f.ready(2);
    ctr.onUserEvent(0);
    // 180 frames: 30 to the start and 120 to the sending leave another second, so the stage is
    // well under way.
    f.frames(6 * R);
    ASSERT_EQ(ctr.inExtraLevel, 1);
    runVars(f.g()).isGameOver = 1;
    // With the birds taken away the sky is empty, and the checks below show that this alone does
    // not bring "Well done!" once the run is over.
    f.game->destroyAll<o_bird>();
    f.frames(30 * R);
    EXPECT_FALSE(f.game->exists<o_bird>());
    EXPECT_FALSE(f.game->exists<engine::GuiAnimatedText>());
    EXPECT_FALSE(f.game->exists<o_LevelCompleted>());
}

TEST(ExtraStage, TheHelpLineShowsInEveryRunThatReachesTheWave) {
    ClosingWave f;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The first pass boots the game; the second looks the controller up again, because
        // startRun has begun another run since then.
        o_ctr_extraStage& ctr = run == 0 ? f.ready(1) : *f.game->first<o_ctr_extraStage>();
        ctr.onUserEvent(0);
        f.frames(R);
        EXPECT_EQ(ctr.helpShown, 1);
        // Both messages are expected each time. The help flag set in the first run must not
        // silence the line in the second.
        EXPECT_EQ(f.game->count<engine::FloatingMessage>(), 2);
        f.startRun(1);
        runVars(f.g()).obstPassed = 30;
    }
}

TEST(ExtraStage, FireRingsHideAndNeitherHitNorCount) {
    RunFixture f;
    // The plain run fixture is used because ClosingWave takes the balloon out, and this test needs
    // it in the sky.
    f.bootWithArt(2);
    f.startRun(4);
    startUpVars(f.g()).highScore = 100;
    f.hover(5);
    o_ctr_extraStage& ctr = *f.game->first<o_ctr_extraStage>();
    ctr.onUserEvent(0);
    f.hover(R + 1);
    ASSERT_EQ(ctr.inExtraLevel, 1);
    f.game->forEach<o_fireRing>([](o_fireRing& r) { EXPECT_FALSE(r.visible); });
    // A ring right on the balloon: nothing happens.
    o_balloon& b = *f.balloon();
    // The count is taken before the rings are moved, so a ring wrongly counted as passed would
    // show as a difference.
    const int passed = runVars(f.g()).obstPassed;
    f.game->forEach<o_fireRing>([&](o_fireRing& r) {
        r.x = b.x + 5;
        r.y = b.y;
    });
    f.hover(3);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0);
    // A hit without a life can end the run or open the continue offer, so both flags have to be
    // checked to show that there was none.
    EXPECT_EQ(runVars(f.g()).isInContinueMode, 0);
    EXPECT_EQ(runVars(f.g()).obstPassed, passed);
}
