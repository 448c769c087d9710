// The continue offer: when it is made, the window and its drop-in, the three answers, the back
// key, the hand-back to the run controller, and the rewarded video through the services layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/headless/recording_services.hpp"
#include "engine/pause.hpp"
#include "run/continue_offer.hpp"
#include "run/extra/o_ctr_extraStage.hpp"
#include "run/o_ctr_main.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_heart01.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/panels/o_cont_cancel.hpp"
#include "screens/panels/o_cont_coins.hpp"
#include "screens/panels/o_cont_video.hpp"
#include "screens/panels/o_continue.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "screens/panels/panel_fixture.hpp"
#include "stages/effects/o_floating_text.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/power_up.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

using namespace game;
using panel_support::PanelFixture;
using panel_support::R;

namespace {

// A hit with no life left that opens the offer; the window has dropped in.
o_continue& openOffer(PanelFixture& f) {
    // The caller must already be in a run where an offer is due, since the returned reference has
    // no way to say that none was made. A held life or invincibility would swallow the hit
    // instead.
    f.birdHit();
    o_continue* w = f.game->first<o_continue>();
    EXPECT_NE(w, nullptr);
    // The wait lets the window come to rest before a test taps its buttons. Tests that follow the
    // drop itself hit the bird on their own and do not use this helper.
    f.hover(45);
    return *w;
}

// The window has one button of each type, so the first instance is the right one. The reference is
// good only until the run controller closes the window, because the buttons are destroyed with it.
template <class T> T& button(PanelFixture& f) {
    T* b = f.game->first<T>();
    EXPECT_NE(b, nullptr);
    return *b;
}

} // namespace

TEST(ContinueOffer, NoOfferInALevelsFirstTwoRuns) {
    PanelFixture f;
    // The 0 leaves the level with no plays behind it, so lvlPlays is 1 in the first pass.
    f.ready(2, 0);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        f.startRun(2);
        f.clearField();
        // The count already includes the run in progress. Runs 1 and 2 are therefore refused and
        // run 3 is the first that can get an offer.
        EXPECT_EQ(runVars(f.g()).currLevel->lvlPlays, run);
        EXPECT_EQ(showContinue(*f.game), run > 2);
        f.birdHit();
        EXPECT_EQ(f.game->exists<o_continue>(), run > 2);
        // An open offer holds the game over back, so the flag is still 0 in run 3. In runs 1 and 2
        // the same hit ends the run at once.
        EXPECT_EQ(runVars(f.g()).isGameOver, run > 2 ? 0 : 1);
    }
}

TEST(ContinueOffer, NoOfferDuringTheClosingWave) {
    PanelFixture f;
    f.ready(2);
    EXPECT_TRUE(showContinue(*f.game));
    // The flag is set by hand instead of playing up to the wave. The check just before it was
    // true, so the flag alone must cause the refusal.
    f.game->first<o_ctr_extraStage>()->inExtraLevel = 1;
    EXPECT_FALSE(showContinue(*f.game));
    f.birdHit();
    EXPECT_FALSE(f.game->exists<o_continue>());
    EXPECT_EQ(runVars(f.g()).isGameOver, 1);
    EXPECT_EQ(f.count<o_gameOver>(), 1);
}

TEST(ContinueOffer, FiveAcceptedUntilTheTitleOpensAgain) {
    PanelFixture f;
    f.ready(2);
    // One below the limit, so a single purchase in this test brings the count to 5.
    titleVars(f.g()).numContinueAccepted = 4;
    EXPECT_TRUE(showContinue(*f.game));
    // The price is 20, so 80 coins remain and the later refusal cannot come from a lack of coins.
    startUpVars(f.g()).numCoins = 100;
    o_continue& w = openOffer(f);
    f.tap(button<o_cont_coins>(f));
    // The window can still be read after the tap, because it is closed only when the controller's
    // five-frame countdown ends.
    EXPECT_EQ(w.answered, 1);
    EXPECT_EQ(titleVars(f.g()).numContinueAccepted, 5);
    // Five frames for the decision, 3 * R for the invincibility and five to spare. A hit inside
    // that time would be ignored and would prove nothing about the limit.
    f.hover(5 + 3 * R + 5); // saved, and the invincibility over
    EXPECT_FALSE(showContinue(*f.game)) << "five since the title";
    f.birdHit();
    EXPECT_FALSE(f.game->exists<o_continue>());
    EXPECT_EQ(runVars(f.g()).isGameOver, 1);
    // The accepted count is kept with the title's state and not with the run's, so this reset
    // brings it back under five.
    f.g().resetTitle(); // what opening the title screen does
    f.startRun(2);
    EXPECT_TRUE(showContinue(*f.game));
}

TEST(ContinueOffer, TheRunFreezesAndClearsAndTheWindowDropsIn) {
    PanelFixture f;
    f.ready(3);
    // A running power-up is described by both fields, the effect and the flag, and opening the
    // offer has to clear the two together.
    runVars(f.g()).QM_effect = kFasterScroll;
    runVars(f.g()).inQM = 1;
    // One coin, one heart and one column are placed so that the checks for their absence have
    // something to prove.
    f.game->create<o_coin01>(300, 200);
    f.game->create<o_heart01>(350, 200);
    f.game->create<o_column01>(400, 200);
    f.birdHit();
    ASSERT_TRUE(f.game->exists<o_continue>());
    EXPECT_EQ(f.soundPlays("snd_harp01"), 1);
    EXPECT_EQ(runVars(f.g()).isInContinueMode, 1);
    EXPECT_EQ(runVars(f.g()).hasContinueAccepted, 0);
    EXPECT_EQ(obstacleVars(f.g()).createSwords, 0);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0) << "a running power-up is over";
    EXPECT_EQ(runVars(f.g()).inQM, 0);
    EXPECT_FALSE(f.game->exists<o_coin01>());
    EXPECT_FALSE(f.game->exists<o_heart01>());
    EXPECT_FALSE(f.game->exists<o_column01>());
    EXPECT_FALSE(f.game->exists<o_bird>());
    const o_balloon& b = *f.balloon();
    EXPECT_FALSE(b.visible);
    // The balloon is not destroyed but hidden and parked 150 above the bottom edge, with no speed
    // left to carry it on when play resumes.
    EXPECT_DOUBLE_EQ(b.y, f.game->roomHeight() - 150);
    EXPECT_DOUBLE_EQ(b.vspeed, 0);

    const o_continue& w = *f.game->first<o_continue>();
    EXPECT_DOUBLE_EQ(w.x, 120);
    EXPECT_LT(w.y, 0) << "it starts above the room";
    EXPECT_EQ(w.coinsNeeded, 20);
    // The cast drops the fraction and the extra frame makes up for it. At 30 frames a second 1.25
    // * R is 37.5, which is cut to 37 and becomes 38.
    f.frames(static_cast<int>(1.25 * R) + 1);
    EXPECT_NEAR(w.y, 0.3 * f.game->roomHeight(), 1e-9);
    // The buttons stand 70 apart, measured from the window. With the window at x 120 they are at
    // 165, 235 and 305, in the order video, coins, cancel.
    const double xs[] = {w.x + 45, w.x + 115, w.x + 185};
    const engine::Instance* buttons[] = {&button<o_cont_video>(f), &button<o_cont_coins>(f),
                                         &button<o_cont_cancel>(f)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(buttons[i]->x, xs[i]);
        EXPECT_DOUBLE_EQ(buttons[i]->y, w.y + 165);
        // A smaller depth is drawn later, so a button with the window's own depth or more could
        // end up behind it.
        EXPECT_LT(buttons[i]->depth, w.depth) << "in front of the window";
    }
    EXPECT_TRUE(f.drawnText("CONTINUE?"));
    EXPECT_TRUE(f.drawnText("Watch a short video"));
    EXPECT_TRUE(f.drawnText("or use 20 coins."));

    // Frozen while it waits: nothing comes, the balloon does not move, whatever is held.
    f.frames(10 * R, true);
    EXPECT_FALSE(f.game->exists<o_column01>());
    // The height is the one the balloon was parked at, so neither gravity nor the held input has
    // reached it.
    EXPECT_DOUBLE_EQ(f.balloon()->y, f.game->roomHeight() - 150);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0);
}

TEST(ContinueOffer, NineteenCoinsAreRefusedTwentyBuyTheContinue) {
    PanelFixture f;
    f.ready(2);
    // One coin short of the price, the closest amount that must be refused.
    startUpVars(f.g()).numCoins = 19;
    o_continue& w = openOffer(f);
    f.tap(button<o_cont_coins>(f));
    EXPECT_EQ(f.soundPlays("snd_lockedLevel"), 1);
    EXPECT_EQ(startUpVars(f.g()).numCoins, 19);
    // A refusal is not an answer. Because the field stays 0, the same window can take the second
    // attempt below.
    EXPECT_EQ(w.answered, 0) << "the offer stays open";
    f.hover(30);
    EXPECT_TRUE(f.game->exists<o_continue>());

    // Exactly the price, which shows that the limit is inclusive and that the purchase leaves 0
    // coins.
    startUpVars(f.g()).numCoins = 20;
    f.tap(button<o_cont_coins>(f)); // the answer comes with the release, in the tap's second frame
    EXPECT_EQ(startUpVars(f.g()).numCoins, 0);
    EXPECT_EQ(f.soundPlays("snd_cash_register"), 1);
    EXPECT_EQ(runVars(f.g()).hasContinueAccepted, 1);
    EXPECT_EQ(titleVars(f.g()).numContinueAccepted, 1);
    // The alarm still reads its full 5 because the answer falls in the last frame the tap runs.
    // The frames counted from here on are therefore the whole wait.
    EXPECT_EQ(f.game->first<o_ctr_main>()->alarm[o_ctr_main::kContinueDecision], 5);
    EXPECT_TRUE(w.visible) << "the window stays until the run controller closes it";
    // The buttons still exist during the countdown, so a second tap can reach them. The first
    // answer has to stand, or the 20 coins just paid would buy nothing.
    f.tap(button<o_cont_cancel>(f));
    EXPECT_EQ(runVars(f.g()).hasContinueAccepted, 1) << "taps after the answer are ignored";
    f.frames(3); // with the ignored tap's two frames: 5 after the answer
    EXPECT_FALSE(f.game->exists<o_continue>());
    EXPECT_FALSE(f.game->exists<o_cont_coins>()) << "its buttons go with it";
    EXPECT_EQ(runVars(f.g()).isInContinueMode, 0);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0);
    EXPECT_TRUE(f.balloon()->visible);
    EXPECT_EQ(runVars(f.g()).isInvincible, 1) << "saved";
    // Opening the offer had stopped the columns. The flag and the top-up alarm have to be restored
    // together for them to come again, the first top-up R frames later.
    EXPECT_EQ(obstacleVars(f.g()).createSwords, 1);
    EXPECT_EQ(f.game->first<o_ctr_obst>()->alarm[o_ctr_obst::kColumnTopUp], R) << "set in this very frame";
    EXPECT_EQ(f.game->count<o_floating_text>(), 1) << "\"Saved!\"";
}

TEST(ContinueOffer, DecliningEndsTheRunFiveFramesAfterTheAnswerWithOnePanel) {
    // Each way of declining needs a fresh fixture, since the run is over at the end of a pass.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "cancel button");
        PanelFixture f;
        f.ready(2);
        openOffer(f);
        // The button is hidden by its tap but not destroyed before the window closes, so this
        // reference can still be read after it.
        const o_cont_cancel& cancel = button<o_cont_cancel>(f);
        if (byKey) {
            engine::FrameInput in;
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::KeyDown;
            e.key = engine::keys::Back;
            in.events.push_back(e);
            // The key answers within this one frame while a tap takes two. Both paths stop in the
            // frame of the answer, so the alarm reads 5 in either case.
            f.game->runFrame(in);
        } else {
            f.tap(cancel);
            EXPECT_FALSE(cancel.visible) << "the cancel button disappears";
        }
        EXPECT_EQ(runVars(f.g()).hasContinueAccepted, 0);
        EXPECT_EQ(f.game->first<o_ctr_main>()->alarm[o_ctr_main::kContinueDecision], 5);
        // Four of the five frames pass with nothing decided; the single frame that follows must
        // bring the game over and close the window together.
        f.frames(4);
        EXPECT_EQ(runVars(f.g()).isGameOver, 0);
        EXPECT_TRUE(f.game->exists<o_continue>());
        f.frames(1);
        EXPECT_EQ(runVars(f.g()).isGameOver, 1);
        EXPECT_FALSE(f.game->exists<o_continue>());
        // The long wait would reveal a second panel made late by another path to the game over.
        f.frames(3 * R);
        EXPECT_EQ(f.count<o_gameOver>(), 1);
        // A declined offer does not use up one of the five continues.
        EXPECT_EQ(titleVars(f.g()).numContinueAccepted, 0);
    }
}

TEST(ContinueOffer, TheVideoButtonAcceptsOnEveryPlatformAndAsksForTheVideoOffIos) {
    for (auto platform : {engine::Platform::Desktop, engine::Platform::Android}) {
        SCOPED_TRACE(engine::platformName(platform));
        PanelFixture f;
        f.ready(2, 3, 4, platform, true);
        // Tracking is switched on because the test looks for the "Continue/Video" event among
        // those recorded.
        startUpVars(f.g()).use_GA_Tracking = 1;
        o_continue& w = openOffer(f);
        f.tap(button<o_cont_video>(f));
        EXPECT_EQ(runVars(f.g()).hasContinueAccepted, 1);
        EXPECT_EQ(titleVars(f.g()).numContinueAccepted, 1);
        // A video answer hides the window and its buttons at once, whereas after a coin purchase
        // the window stays visible until it is closed. In both cases it exists until the decision.
        EXPECT_FALSE(w.visible);
        EXPECT_FALSE(button<o_cont_video>(f).visible);
        EXPECT_FALSE(button<o_cont_coins>(f).visible);
        EXPECT_FALSE(button<o_cont_cancel>(f).visible);
        const auto& ads = f.runServices.ads;
        // This has to stop the test on failure: with fewer than two entries, size() - 2 would wrap
        // round and index far outside the list.
        ASSERT_GE(ads.size(), 2u);
        // Only the last two entries are compared, as earlier requests may stand before them. The
        // order matters: show the video first, then load the next one.
        EXPECT_EQ(ads[ads.size() - 2], "rewarded");
        EXPECT_EQ(ads.back(), "preload rewarded");
        const auto& ev = f.runServices.events;
        EXPECT_NE(std::find(ev.begin(), ev.end(), "Continue/Video"), ev.end());
        f.frames(5);
        EXPECT_FALSE(f.game->exists<o_continue>());
        EXPECT_EQ(runVars(f.g()).isInvincible, 1) << "granted, whatever became of the video";
    }
}

TEST(ContinueOffer, OnIosTheVideoButtonPausesAndTheRunGoesOnAfterTheResume) {
    PanelFixture f;
    f.ready(2, 3, 4, engine::Platform::Ios, true);
    openOffer(f);
    // The count is taken before the tap because requests may already have been recorded, so the
    // test compares with it and not with zero.
    const std::size_t ads = f.runServices.ads.size();
    f.tap(button<o_cont_video>(f));
    EXPECT_EQ(f.runServices.ads.size(), ads) << "no video is asked for";
    EXPECT_TRUE(engine::Pause::paused(*f.game));
    // Much longer than the five-frame countdown. If the controller's alarm ran on during the
    // pause, the window would be gone by now.
    f.frames(3 * R);
    EXPECT_TRUE(f.game->exists<o_continue>()) << "the decision waits while paused";
    f.game->first<obj_pause>()->onUserEvent(obj_pause::kResume);
    // Five frames are enough after the resume, so the countdown goes on and does not need a second
    // answer.
    f.frames(5);
    EXPECT_FALSE(f.game->exists<o_continue>());
    EXPECT_EQ(runVars(f.g()).isInvincible, 1);
}

// The headless runner's services: the video request is traced, and a test may answer it (the
// continue does not wait for the answer).
TEST(ContinueOffer, TheRecordedServicesTraceTheVideoRequest) {
    PanelFixture f;
    // The game is only made here and begun further down, so that the recording services are in
    // place before the first frame.
    f.make(engine::Platform::Android, true);
    engine::headless::RecordingServices services(*f.game);
    services.setPlatform(engine::Platform::Android);
    services.setNetwork(true);
    int answered = 0;
    // The callback answers from inside the request itself, the earliest moment a reward can
    // arrive. The continue must be granted once even so.
    services.script().onCall = [&](const nlohmann::ordered_json& e) {
        if (e.value("event", "") == "ads-show-rewarded") {
            services.earnReward();
            ++answered;
        }
    };
    f.game->setServices(&services);
    f.game->setAtlas(run_support::testAtlas());
    f.game->seed(4);
    f.game->begin();
    f.game->runFrame({});
    startUpVars(f.g()).highScore = 100;
    // Three starts bring the level to its third play, the first in which an offer is made.
    for (int i = 0; i < 3; ++i)
        f.startRun(2);
    f.clearField();
    openOffer(f);
    f.tap(button<o_cont_video>(f));
    f.frames(5);
    bool shown = false, preload = false;
    // Each flag stays true once its event has been met, so this loop proves that both requests
    // were made but not their order.
    for (const auto& e : f.trace.events) {
        shown = shown || e.value("event", "") == "ads-show-rewarded";
        preload = preload || e.value("event", "") == "ads-preload-rewarded";
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(preload);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(runVars(f.g()).isInvincible, 1);
    // The services are declared after the fixture and so are destroyed before it. The game must
    // let go of the pointer first, or it would outlive what it points to.
    f.game->setServices(nullptr);
}

TEST(ContinueOffer, ARunThatEndsAfterAnAcceptedContinueShowsOnePanel) {
    PanelFixture f;
    f.ready(2);
    // Enough for the first continue, with 30 left when the second offer opens.
    startUpVars(f.g()).numCoins = 50;
    openOffer(f);
    f.tap(button<o_cont_coins>(f));
    f.frames(5 + 3 * R + 5); // saved, then the invincibility runs out
    // The second hit counts only once the invincibility has ended, so the test stops here if it
    // has not.
    ASSERT_EQ(runVars(f.g()).isInvincible, 0);
    f.birdHit();
    ASSERT_TRUE(f.game->exists<o_continue>()) << "a second offer";
    f.tap(button<o_cont_cancel>(f));
    // Ten frames cover the five-frame decision, and the R frames after them leave time for a
    // second panel to show itself.
    f.frames(10);
    EXPECT_EQ(runVars(f.g()).isGameOver, 1);
    f.frames(R);
    EXPECT_EQ(f.count<o_gameOver>(), 1);
    // Only the purchase is counted; the decline that followed adds nothing.
    EXPECT_EQ(titleVars(f.g()).numContinueAccepted, 1);
}
