// Birds and the rule every bird and rocket follows on contact with the balloon: a held life
// absorbs the hit, invincibility ignores it (but it is still reported), without a life the run
// ends once. And the first bird's "Don't touch me!".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_rocket.hpp"
#include "run/o_ctr_main.hpp"
#include "run/pickups/o_showLive.hpp"
#include "run/play_fixture.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using play_support::PlayFixture;

namespace {

// The count covers everything written so far, so a test has to compare two readings around the
// step it is interested in.
int settingsWrites(const PlayFixture& f) {
    return static_cast<int>(f.trace.settingsWrites().size());
}

} // namespace

TEST(HazardContact, FollowsTheRunsStateInOrder) {
    struct Case {
        const char* name;
        // Applied after the run has been prepared, so each row changes just the one value that
        // separates it from an ordinary hit.
        std::function<void(GlobalState&)> setup;
        int analyticsHits; // over three frames of contact
        bool hazardStays;
        int livesAfter;
        bool runEnds;
    };
    // In the first row the hit of frame one spends the life and brings invincibility. The next two
    // are ignored but still reported, which makes three. In the last row the hazard is gone after
    // one hit, so there is one report.
    const Case cases[] = {
        {"a held life absorbs the hit; the bird flies on", [](GlobalState& s) { runVars(s).myLives = 1; }, 3,
         true, 0, false},
        {"invincible: only the report", [](GlobalState& s) { runVars(s).isInvincible = 1; }, 3, true, 0,
         false},
        {"hits switched off: nothing at all", [](GlobalState& s) { startUpVars(s).hitActive = 0; }, 0, true,
         0, false},
        {"continue window open: nothing", [](GlobalState& s) { runVars(s).isInContinueMode = 1; }, 0, true, 0,
         false},
        {"no life: the hazard goes and the run ends", [](GlobalState&) {}, 1, false, 0, true},
    };
    for (const char* kind : {"Bird", "Rocket"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            PlayFixture f;
            Game& game = f.quietRun(2);
            // The reports are counted below, so tracking is turned on for every row, including
            // those that expect none.
            startUpVars(f.g()).use_GA_Tracking = 1;
            c.setup(f.g());
            engine::Instance* hazard = nullptr;
            // The name is turned into a string so that the text is compared and not the address of
            // the literal.
            if (std::string(kind) == "Bird") {
                o_bird& b = f.onBalloon<o_bird>();
                b.sprite = game.sprite("spr_eagle");
                // Without speed the bird stays on the balloon for all three frames, which the
                // expected number of reports depends on.
                b.hspeed = 0;
                hazard = &b;
            } else {
                o_rocket& r = f.onBalloon<o_rocket>();
                hazard = &r; // not launched: it stands still
            }
            // The id and position are copied while the hazard exists. In the last row it is
            // destroyed during the hover and its pointer must not be used again; looking up the id
            // is still allowed.
            const engine::InstanceId id = hazard->id();
            const double hx = hazard->x, hy = hazard->y;
            f.hover(3);
            EXPECT_EQ(f.hits(kind), c.analyticsHits);
            EXPECT_EQ(game.find(id) != nullptr, c.hazardStays);
            EXPECT_EQ(runVars(f.g()).myLives, c.livesAfter);
            EXPECT_EQ(runVars(f.g()).isGameOver, c.runEnds ? 1 : 0);
            // rfind with position 0 matches only at the start of the name, which picks out the
            // first row. The lives cannot tell the rows apart, as they are 0 afterwards in all of
            // them.
            if (c.livesAfter == 0 && std::string(c.name).rfind("a held life", 0) == 0) {
                EXPECT_EQ(runVars(f.g()).isInvincible, 1);
                // The size is checked first and stops the test, because the lines below index the
                // list.
                ASSERT_EQ(f.floatingTexts().size(), 1u);
                EXPECT_EQ(f.floatingTexts()[0]->text1, "Saved!");
                EXPECT_EQ(f.floatingTexts()[0]->xPos, hx + 40) << "beside the hazard that hit";
                EXPECT_EQ(f.floatingTexts()[0]->yPos, hy + 20);
            }
            if (c.runEnds) {
                // Downward speed is positive, as y grows towards the bottom of the room.
                EXPECT_EQ(f.balloon()->vspeed, 4) << "the balloon falls";
                EXPECT_EQ(f.soundPlays("snd_game_over"), 1);
            }
        }
    }
}

// The bird ends the run itself; the run controller's own check in its draw must not run the
// game-over sequence a second time.
TEST(HazardContact, ABirdHitWithoutALifeRunsTheGameOverSequenceOnce) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    // Some coins are given to the run so that the game over has an amount to save.
    startUpVars(f.g()).numCoins = 7;
    f.onBalloon<o_bird>().sprite = game.sprite("spr_vulture");
    const int before = settingsWrites(f);
    f.hover(1);
    // If the run had not ended, the later comparison of writes would pass without proving
    // anything.
    ASSERT_EQ(runVars(f.g()).isGameOver, 1);
    const int afterHit = settingsWrites(f);
    EXPECT_GT(afterHit, before) << "the coins were saved";
    // Sixty more frames give the controller's check many chances to start the sequence again; the
    // writes, the call mark and the sound would each show it.
    f.frames(60);
    EXPECT_EQ(settingsWrites(f), afterHit) << "nothing saved twice";
    EXPECT_EQ(game.first<o_ctr_main>()->gameOverCalled, 1);
    EXPECT_EQ(f.soundPlays("snd_game_over"), 1);
}

// A bird and a rocket reach the balloon in the same frame with one life held: the first spends
// it and makes the balloon invincible, the second is ignored. The life icon goes with the life.
TEST(HazardContact, OneLifeAbsorbsBothHitsOfOneFrame) {
    PlayFixture f;
    Game& game = f.quietRun(5);
    runVars(f.g()).myLives = 1;
    // The life was given by setting the field, so its icon has to be made by hand as well for its
    // removal to be seen.
    game.create<o_showLive>(game.roomWidth() - 80, 30);
    o_bird& bird = f.onBalloon<o_bird>();
    bird.sprite = game.sprite("spr_ufo01");
    o_rocket& rocket = f.onBalloon<o_rocket>();
    // Ids are kept because either hazard could be destroyed by the contact, and find then answers
    // null.
    const engine::InstanceId b = bird.id(), r = rocket.id();
    f.hover(1);
    EXPECT_EQ(runVars(f.g()).myLives, 0);
    EXPECT_EQ(runVars(f.g()).isInvincible, 1);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0);
    EXPECT_NE(game.find(b), nullptr);
    EXPECT_NE(game.find(r), nullptr);
    EXPECT_FALSE(game.exists<o_showLive>());
    EXPECT_EQ(f.floatingTexts().size(), 1u) << "one \"Saved!\"";
    // No life is left now, so it is the invincibility alone that keeps the run going through these
    // frames.
    f.hover(5);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0) << "still invincible";
}

TEST(Bird, FliesLeftFromItsFirstImageOneLayerInFront) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    // The speed is drawn at random, so a single bird would show little. Forty draws make a value
    // outside the range likely to be noticed.
    for (int i = 0; i < 40; ++i) {
        const o_bird& b = game.create<o_bird>(400, 100);
        EXPECT_GE(b.hspeed, -5);
        EXPECT_LE(b.hspeed, -3);
        // The cast drops any fraction, so a speed of -3.5 would become -3 and fail. Only -5, -4
        // and -3 can pass.
        EXPECT_EQ(b.hspeed, static_cast<int>(b.hspeed));
        EXPECT_EQ(b.frame, 1);
        EXPECT_EQ(b.animSpeed, 0.5);
        EXPECT_EQ(b.depth, -1);
        // 0.3 * 480 is 144, the width of the speech popup.
        EXPECT_EQ(b.popup_width, 0.3 * 480);
        EXPECT_EQ(b.popup_padding, 2);
    }
}

TEST(Bird, OnlyTheFirstBirdOfARunWarnsANewPlayerForTwoSeconds) {
    struct Case {
        const char* name;
        int highScore;
        bool extraStage;
        bool warns;
    };
    // A high score of 20 still counts as new and 21 no longer does. The last row has a score of 0,
    // which would bring the warning, so there the wave alone keeps the bird quiet.
    const Case cases[] = {
        {"a new player", 20, false, true},
        {"a player who scored over 20", 21, false, false},
        {"the closing wave", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        Game& game = f.quietRun(4);
        startUpVars(f.g()).highScore = c.highScore;
        if (c.extraStage) game.first<o_ctr_extraStage>()->inExtraLevel = 1;
        o_bird& bird = game.create<o_bird>(400, 150);
        bird.sprite = game.sprite("spr_goose");
        // The bird must not fly off, because leaving the room would end the warning before its
        // time.
        bird.hspeed = 0;
        f.hover(1);
        EXPECT_EQ(bird.highlight, c.warns ? 1 : 0);
        EXPECT_EQ(f.drawnText("Don't touch me!"), c.warns);
        // With the frame already run this makes 59, the last in which the words are drawn. The
        // next frame is the 60th and ends them.
        f.hover(2 * 30 - 2);
        EXPECT_EQ(f.drawnText("Don't touch me!"), c.warns) << "still speaking";
        f.hover(1);
        EXPECT_EQ(bird.highlight, 0);
        EXPECT_FALSE(f.drawnText("Don't touch me!"));
        // The flag is set in all three cases, so a first bird that said nothing still uses up the
        // run's only warning.
        EXPECT_EQ(obstacleVars(f.g()).birdSpeechShown, 1);
        EXPECT_EQ(game.create<o_bird>(400, 150).highlight, 0) << "the next bird keeps quiet";
    }
}

TEST(Bird, LeavingTheRoomEndsTheWarningForTheRun) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    o_bird& bird = game.create<o_bird>(20, 150);
    bird.sprite = game.sprite("spr_vulture");
    // From x 20, five such steps would carry it to -80, past the left edge. That is far short of
    // the 60 frames of the warning, so it is the exit and not the timer that sets the flag.
    bird.hspeed = -20;
    const engine::InstanceId id = bird.id();
    f.hover(5);
    EXPECT_EQ(game.find(id), nullptr);
    EXPECT_EQ(obstacleVars(f.g()).birdSpeechShown, 1);
}
