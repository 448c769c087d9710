// The screen effects: the two-line floating text, the power-up countdown, the fader and the small
// star, each made the way game code makes them (inside a frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stages/effects/o_countdown.hpp"
#include "stages/effects/o_fadeOut.hpp"
#include "stages/effects/o_floating_text.hpp"
#include "stages/effects/o_smallStar.hpp"
#include "stages/effects/screen_effects.hpp"
#include "stages/stage_fixture.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"

using namespace game;
using stage_support::StageFixture;

namespace {

// Checks timed effects by stepping the game one frame at a time and reading back the texts drawn,
// the alpha values or the run variables. The text, countdown and fader tests start their effect
// inside a frame through `inNextFrame`, so frame 0 of a test is the frame in which the effect was
// started. The exact frame counts depend on that. The effects are looked up again by id or by
// count, because some of them remove themselves. The small classes declared first give the fader a
// base type, a derived type and an unrelated one to work on.
class Piece : public GameObject {
    OVRA_OBJECT(Piece, GameObject)
};
// Counts as a `Piece` through inheritance, which shows that fading by the base type reaches
// derived instances too.
class SubPiece : public Piece {
    OVRA_OBJECT(SubPiece, Piece)
};
// Shares only `GameObject` with the faded type, so its alpha has to stay at 1.
class Bystander : public GameObject {
    OVRA_OBJECT(Bystander, GameObject)
};

} // namespace

TEST(FloatingText, ShowsItsLinesForItsFramesThenStaysInvisibleUntilRemoved) {
    // `drawn` is listed apart from the two inputs because an empty second line draws no text at
    // all: "Saved!" with "" gives one text, not two.
    struct Case {
        const char* first;
        const char* second;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"Extra", "Life!", {"Extra", "Life!"}},
        {"Saved!", "", {"Saved!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        StageFixture f;
        Game& game = f.start();
        engine::InstanceId id = 0;
        f.inNextFrame([&](Game& gm) { id = showFloatingText(gm, 120, 200, c.first, c.second, 15).id(); });
        int shownFrames = 0;
        for (int frame = 0; frame < 40; ++frame) {
            // `inNextFrame` has already run the frame that made the text, so pass 0 looks at that
            // frame without stepping. It is the first of the 15 counted.
            if (frame > 0) f.frames(1);
            const auto texts = f.texts();
            // Goes on instead of leaving the loop, so a text that came back after vanishing would
            // push the count past 15.
            if (texts.empty()) continue;
            ++shownFrames;
            ASSERT_EQ(texts.size(), c.drawn.size());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(texts[i]->text, c.drawn[i]);
                EXPECT_EQ(texts[i]->x, 120);
                EXPECT_EQ(texts[i]->y, 200 + 30.0 * static_cast<double>(i));
                EXPECT_EQ(texts[i]->font, startUpCommonVars(game.state()).fontGameSmall);
            }
        }
        EXPECT_EQ(shownFrames, 15);
        const o_floating_text* t = game.find<o_floating_text>(id);
        ASSERT_NE(t, nullptr) << "the text waits for its owner to remove it";
        EXPECT_EQ(t->showText, 0);
        EXPECT_EQ(t->textShown, 1);
        EXPECT_EQ(t->depth, -999999);
    }
}

// The countdown shows 10 first and 0 last, R + 1 frames each, and ends the power-up one frame
// after 0 went off: 11 × (R + 1) + 1 frames after its start.
TEST(Countdown, CountsFromTenToZeroAndEndsThePowerUpElevenSecondsAndAFrameLater) {
    StageFixture f;
    Game& game = f.start();
    const int R = StageFixture::R;
    // Both are set to nonzero values first, so that their return to 0 can be seen.
    runVars(f.g()).inQM = 1;
    runVars(f.g()).QM_effect = 5;
    engine::InstanceId id = 0;
    f.inNextFrame([&](Game& gm) {
        o_countdown& c = gm.create<o_countdown>(380, 68);
        c.timerValue = 10;
        c.xPos = 380;
        c.yPos = 68;
        c.onUserEvent(0);
        id = c.id();
    });
    std::vector<std::string> shown; // one entry per frame since the start
    int endedAfter = -1;
    // Runs past the expected end: with R = 30 the countdown ends at frame 342 and the loop covers
    // 377 frames.
    for (int frame = 0; frame < 12 * (R + 1) + 5; ++frame) {
        if (frame > 0) f.frames(1);
        const auto texts = f.texts();
        // A frame without text is stored as "", which keeps the index in `shown` equal to the
        // frame number.
        shown.push_back(texts.empty() ? "" : std::string(texts.front()->text));
        if (!texts.empty()) {
            EXPECT_EQ(texts.front()->x, 380);
            EXPECT_EQ(texts.front()->y, 68);
            EXPECT_EQ(texts.front()->font, startUpCommonVars(game.state()).fontGame);
        }
        // Only the first frame with the effect cleared is recorded. The countdown must already be
        // gone in that same frame.
        if (endedAfter < 0 && runVars(f.g()).QM_effect == 0) {
            endedAfter = frame;
            EXPECT_EQ(runVars(f.g()).inQM, 0);
            EXPECT_EQ(game.find<o_countdown>(id), nullptr);
        }
    }
    EXPECT_EQ(endedAfter, 11 * (R + 1) + 1);
    // Value v fills the R + 1 entries from (10 - v) * (R + 1). With R = 30, 10 takes entries 0 to
    // 30, 9 takes 31 to 61, and 0 takes 310 to 340.
    for (int value = 10; value >= 0; --value)
        for (int k = 0; k < R + 1; ++k)
            EXPECT_EQ(shown[static_cast<std::size_t>((10 - value) * (R + 1) + k)], std::to_string(value))
                << "value " << value << " frame " << k;
    EXPECT_EQ(shown[static_cast<std::size_t>(11 * (R + 1))], "") << "gone one frame before the end";
}

TEST(Countdown, RemovedEarlyItLeavesThePowerUpAlone) {
    StageFixture f;
    Game& game = f.start();
    runVars(f.g()).inQM = 1;
    runVars(f.g()).QM_effect = 3;
    f.inNextFrame([](Game& gm) {
        o_countdown& c = gm.create<o_countdown>(380, 68);
        c.timerValue = 10;
        c.onUserEvent(0);
    });
    f.frames(100);
    game.destroyAll<o_countdown>();
    // Long enough for the countdown to have run out had it lived: with R = 30 it would end at
    // frame 342, and about 500 have passed here.
    f.frames(400);
    EXPECT_EQ(runVars(f.g()).inQM, 1);
    EXPECT_EQ(runVars(f.g()).QM_effect, 3);
}

// Each of two countdowns ends whatever power-up is running when it runs out.
TEST(Countdown, TwoCountdownsEachEndThePowerUpRunningThen) {
    StageFixture f;
    f.start();
    const int R = StageFixture::R;
    auto startCountdown = [](Game& gm) {
        o_countdown& c = gm.create<o_countdown>(380, 68);
        c.timerValue = 10;
        c.onUserEvent(0);
    };
    runVars(f.g()).QM_effect = 4;
    f.inNextFrame(startCountdown);
    f.frames(2 * R);
    f.inNextFrame(startCountdown);
    // The second countdown starts 2 * R + 1 frames after the first, the extra one being the frame
    // `inNextFrame` runs. Taking that off lands on the first one's last frame: with R = 30, 61
    // frames have gone and 281 follow, 342 in all.
    f.frames(11 * (R + 1) + 1 - 2 * R - 1);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0) << "the first countdown ran out";
    runVars(f.g()).QM_effect = 6;
    runVars(f.g()).inQM = 1;
    // The second countdown lags by these same 2 * R + 1 frames, so it runs out on the last of
    // them.
    f.frames(2 * R + 1);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0) << "the second one ends the next power-up";
    EXPECT_EQ(runVars(f.g()).inQM, 0);
}

// Every instance of the type, derived ones included, follows the first one down by 0.07 every
// 5 frames, from the frame after the start; others are left alone.
TEST(Fader, FadesEveryInstanceOfTheTypeInFifteenStepsOverSeventyFiveFrames) {
    StageFixture f;
    Game& game = f.start();
    Piece& first = game.create<Piece>(10, 10);
    SubPiece& derived = game.create<SubPiece>(20, 20);
    derived.alpha = 0.5; // follows the first one, whatever it had
    Bystander& other = game.create<Bystander>(30, 30);
    f.inNextFrame([](Game& gm) { fadeOut(gm, Piece::staticType()); });
    ASSERT_EQ(game.count<o_fadeOut>(), 1);
    f.frames(1);
    EXPECT_NEAR(first.alpha, 0.93, 1e-9);
    EXPECT_NEAR(derived.alpha, 0.93, 1e-9);
    f.frames(4);
    EXPECT_NEAR(first.alpha, 0.93, 1e-9) << "nothing between the steps";
    f.frames(1);
    EXPECT_NEAR(first.alpha, 0.86, 1e-9);
    // Steps fall on frames 1, 6, 11 and so on. These 60 frames lead from frame 6 to frame 66,
    // which is the 14th step and leaves an alpha of 0.02.
    f.frames(5 * 12);
    EXPECT_NEAR(first.alpha, 1 - 14 * 0.07, 1e-9) << "14 steps done";
    // Another 0.07 off 0.02 would give -0.05, so the exact 0 expected here proves the clamp.
    f.frames(5);
    EXPECT_EQ(first.alpha, 0) << "the 15th step clamps at 0, 71 frames after the start";
    EXPECT_EQ(derived.alpha, 0);
    EXPECT_EQ(game.count<o_fadeOut>(), 1);
    f.frames(5);
    EXPECT_EQ(game.count<o_fadeOut>(), 0) << "removed at its next firing";
    EXPECT_EQ(other.alpha, 1);
}

TEST(Fader, StopsQuietlyWithoutInstancesAndFinishesAtOnceWhenTheFirstIsInvisible) {
    {
        StageFixture f;
        Game& game = f.start();
        f.inNextFrame([](Game& gm) { fadeOut(gm, Piece::staticType()); });
        f.frames(100);
        EXPECT_EQ(game.count<o_fadeOut>(), 1) << "no instance: it stops working, and stays";
        // The fader still exists but has gone idle, so an instance made this late keeps its full
        // alpha.
        game.create<Piece>(0, 0);
        f.frames(20);
        EXPECT_EQ(game.first<Piece>()->alpha, 1) << "it does not start again";
    }
    {
        StageFixture f;
        Game& game = f.start();
        game.create<Piece>(0, 0).alpha = 0;
        Piece& second = game.create<Piece>(0, 0);
        f.inNextFrame([](Game& gm) { fadeOut(gm, Piece::staticType()); });
        f.frames(1);
        // The second piece began opaque. It takes the first one's 0 in a single step, and the
        // fader goes in that same frame instead of waiting for another firing.
        EXPECT_EQ(second.alpha, 0);
        EXPECT_EQ(game.count<o_fadeOut>(), 0);
    }
    {
        StageFixture f;
        Game& game = f.start();
        f.inNextFrame([](Game& gm) { fadeOut(gm, nullptr); });
        f.frames(1);
        EXPECT_EQ(game.count<o_fadeOut>(), 0) << "no type to fade: it removes itself";
    }
}

TEST(SmallStar, TwinklesAtATenthOfAnImagePerFrame) {
    StageFixture f;
    Game& game = f.start();
    const o_smallStar& s = game.create<o_smallStar>(100, 100);
    // At 0.1 of an image per frame, each image stays up for ten frames.
    EXPECT_EQ(s.animSpeed, 0.1);
}
