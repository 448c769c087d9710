// The balloon: its speed under the player's hold (with and without weather), passing columns,
// the contact rule, lives, leaving the room, the start puff.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "engine/puff.hpp"
#include "run/extra/o_ctr_extraStage.hpp"
#include "run/help/o_BalloonHelp.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/pieces/column_pieces.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "save/preferences.hpp"
#include "screens/title/o_hand01.hpp"
#include "startup/global_state.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// Vertical speeds the balloon moved with in each of the frames, holding as the pattern says.
std::vector<double> speeds(RunFixture& f, const std::vector<bool>& holds) {
    std::vector<double> out;
    for (bool h : holds) {
        f.frames(1, h);
        out.push_back(f.balloon()->vspeed);
    }
    return out;
}

std::vector<bool> pattern(int heldFrames, int releasedFrames) {
    std::vector<bool> p(static_cast<std::size_t>(heldFrames), true);
    p.resize(static_cast<std::size_t>(heldFrames + releasedFrames), false);
    return p;
}

// A run of the level with hits switched off and no obstacle controller, so nothing but the
// balloon and the pieces a test places takes part.
void quietRun(RunFixture& f, int level) {
    f.bootWithArt();
    f.startRun(level);
    f.game->destroyAll<o_ctr_obst>();
    f.game->destroyAll<o_column01>();
}

} // namespace

TEST(Balloon, SpeedFollowsTheHold) {
    struct Case {
        const char* name;
        int level;
        bool rain;
        std::vector<bool> holds;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"held from the start", 2, false, pattern(11, 0), {-4, -3, -2, -1, 0, 1, 2, 3, 3, 3, 3}},
        {"released after the hold: the speed stays for 3 frames, then snaps back",
         2,
         false,
         pattern(3, 5),
         {-4, -3, -2, -2, -2, -5, -5, -5}},
        {"a one-frame tap lasts the frame and the next two", 2, false, pattern(1, 4), {-4, -4, -4, -5, -5}},
        {"rain: increments of 2 up to 4, passing the cap once", 3, true, pattern(6, 0), {-3, -1, 1, 3, 5, 5}},
        {"rain: a slower rise after release", 3, true, pattern(1, 4), {-3, -3, -3, -3.5, -3.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        quietRun(f, c.level);
        if (c.rain) {
            o_ctr_weather* w = f.game->first<o_ctr_weather>();
            ASSERT_NE(w, nullptr) << "the weather stays in Ancient City";
            w->rainOn = 1;
        }
        EXPECT_DOUBLE_EQ(f.balloon()->vspeed, -5) << "the creation speed, whatever the weather";
        EXPECT_EQ(speeds(f, c.holds), c.expected);
    }
}

TEST(Balloon, SnowFromARiseOfMinusThreeAndAHalfOvershootsTheCap) {
    RunFixture f;
    quietRun(f, 4);
    o_ctr_weather* w = f.game->first<o_ctr_weather>();
    ASSERT_NE(w, nullptr);
    w->snowOn = 1;
    speeds(f, pattern(1, 3)); // back to rising, now at the heavy rise
    ASSERT_DOUBLE_EQ(f.balloon()->vspeed, -3.5);
    EXPECT_EQ(speeds(f, pattern(5, 0)), (std::vector<double>{-1.5, 0.5, 2.5, 4.5, 4.5}));
}

TEST(Balloon, TheDownKeyHoldsToo) {
    RunFixture f;
    quietRun(f, 2);
    engine::FrameInput down;
    down.events.push_back({engine::InputEvent::Type::KeyDown, 0, 0, engine::keys::Down});
    f.game->runFrame(down);
    f.game->runFrame({});
    EXPECT_DOUBLE_EQ(f.balloon()->vspeed, -3);
}

// Quick taps: a press and release inside one step move the balloon exactly as a press held for
// one step does, by touch and by key; a hold on the bars beside the room sinks it like any other.
TEST(Balloon, EveryTapCountsAndAHoldAnywhereSinks) {
    using T = engine::InputEvent::Type;
    auto ev = [](T type, double x = 300, double y = 560) {
        engine::InputEvent e;
        e.type = type, e.x = x, e.y = y, e.key = engine::keys::Down;
        return e;
    };
    // Balloon heights over ten frames, the first frames getting these events.
    auto flight = [](const std::vector<std::vector<engine::InputEvent>>& input) {
        RunFixture f;
        quietRun(f, 2);
        std::vector<double> ys;
        for (std::size_t i = 0; i < 10; ++i) {
            f.game->runFrame(i < input.size() ? engine::FrameInput{input[i]} : engine::FrameInput{});
            ys.push_back(f.balloon()->y);
        }
        return ys;
    };
    const auto touchHeldOneStep = flight({{ev(T::TouchDown)}, {ev(T::TouchUp)}});
    EXPECT_EQ(flight({{ev(T::TouchDown), ev(T::TouchUp)}}), touchHeldOneStep);
    EXPECT_EQ(flight({{ev(T::KeyDown)}, {ev(T::KeyUp)}}), touchHeldOneStep);
    EXPECT_EQ(flight({{ev(T::KeyDown), ev(T::KeyUp)}}), touchHeldOneStep);
    EXPECT_NE(flight({}), touchHeldOneStep) << "a tap must change the flight at all";
    // Four quick taps in four steps sink it as a four-step hold does.
    EXPECT_EQ(flight({{ev(T::TouchDown), ev(T::TouchUp)},
                      {ev(T::TouchDown), ev(T::TouchUp)},
                      {ev(T::TouchDown), ev(T::TouchUp)},
                      {ev(T::TouchDown), ev(T::TouchUp)}}),
              flight({{ev(T::TouchDown)}, {}, {}, {}, {ev(T::TouchUp)}}));
    // A hold on the bar left of the room (x < 0) and one on the right bar, as one on the room.
    EXPECT_EQ(flight({{ev(T::TouchDown, -60, 300)}, {}, {}, {}, {ev(T::TouchUp, -60, 300)}}),
              flight({{ev(T::TouchDown)}, {}, {}, {}, {ev(T::TouchUp)}}));
    EXPECT_EQ(flight({{ev(T::TouchDown, 700, 300)}, {}, {}, {}, {ev(T::TouchUp, 700, 300)}}),
              flight({{ev(T::TouchDown)}, {}, {}, {}, {ev(T::TouchUp)}}));
}

TEST(Balloon, LeavingTheRoomEndsTheRunWithNoLifeConsidered) {
    RunFixture f;
    quietRun(f, 2);
    runVars(f.g()).myLives = 1;
    runVars(f.g()).isInvincible = 1;
    int frames = 0;
    while (!runVars(f.g()).isGameOver && frames < 200)
        f.frames(1), ++frames;
    ASSERT_EQ(runVars(f.g()).isGameOver, 1) << "the balloon rose out of the room";
    EXPECT_LT(f.balloon()->bbox().bottom, 0);
    EXPECT_EQ(runVars(f.g()).myLives, 1);
    EXPECT_DOUBLE_EQ(f.balloon()->vspeed, 4);
    EXPECT_DOUBLE_EQ(f.balloon()->animSpeed, 0.2);
    EXPECT_EQ(f.balloon()->alarm[o_balloon::kReleaseTimer], -1);
    ASSERT_FALSE(f.audio.plays.empty());
    EXPECT_EQ(f.audio.plays.back().sound, "snd_game_over");
    EXPECT_EQ(f.audio.plays.back().priority, 2);
    EXPECT_TRUE(f.audio.playing == std::vector<std::string>{"snd_game_over"}) << "every other sound stopped";

    // It falls on, and nothing more happens when it leaves again at the bottom.
    const auto playsBefore = f.audio.plays.size();
    f.frames(300);
    EXPECT_EQ(f.audio.plays.size(), playsBefore);
    EXPECT_GT(f.balloon()->y, 600);
}

TEST(Balloon, EachCharacterCrashesWithItsOwnImage) {
    struct Case {
        int level;
        const char* sprMain;
        std::set<std::string> crash;
    };
    const Case cases[] = {{2, nullptr, {"spr_balloonCrash01", "spr_balloonCrash02"}},
                          {5, nullptr, {"spr_over_Rocket"}},
                          {2, "spr_umbrellaGirl", {"spr_umbrellaGirlDown"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<std::string> seen;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            RunFixture f;
            f.bootWithArt(seed);
            titleVars(f.g()).charSelected = c.sprMain ? 1 : 0; // without a choice, the level's own character
            f.startRun(c.level);
            if (c.sprMain) {
                titleVars(f.g()).sprMain = f.game->sprite(c.sprMain);
                titleVars(f.g()).sprMainDown = f.game->sprite(std::string(c.sprMain) + "Down");
            }
            f.game->destroyAll<o_column01>();
            for (int i = 0; i < 200 && !runVars(f.g()).isGameOver; ++i)
                f.frames(1);
            ASSERT_NE(f.balloon()->sprite, nullptr);
            seen.insert(f.balloon()->sprite->name);
        }
        EXPECT_EQ(seen, c.crash);
    }
}

TEST(Balloon, APieceCountsUpToExactlyTenPixelsBehind) {
    for (double behind : {10.0, 10.5, 30.0}) {
        SCOPED_TRACE(behind);
        RunFixture f;
        quietRun(f, 2);
        runVars(f.g()).objectsSpeed = 0; // the piece holds still under the balloon
        o_balloon& b = *f.balloon();
        f.game->create<o_sword02>(b.x - behind, b.y);
        f.frames(1);
        EXPECT_EQ(runVars(f.g()).isGameOver, behind <= 10 ? 1 : 0);
    }
}

// A crash needs the drawings to touch. A hanging Desert Town sword is lowered onto the balloon
// until its tip meets the envelope: 3 px above that no crash, 1 px into it a crash. And the round
// envelope, drawn wider than the bounding box, is hit from the side by a blade that never meets
// that box.
TEST(Balloon, ACrashNeedsTheDrawingsToTouch) {
    auto crashes = [](auto place) {
        RunFixture f;
        quietRun(f, 1);
        runVars(f.g()).objectsSpeed = 0; // the piece holds still
        o_balloon& b = *f.balloon();
        b.vspeed = 0; // and so does the balloon
        o_column01& piece = place(f, b);
        f.frames(1);
        return std::pair{runVars(f.g()).isGameOver == 1, b.bbox().overlaps(piece.bbox())};
    };
    // The lowest the tip can hang without touching, found on the shapes as they stand.
    double touchingY = 0;
    {
        RunFixture f;
        quietRun(f, 1);
        const o_balloon& b = *f.balloon();
        o_column01& sword = f.game->create<o_sword01>(b.x, 0);
        while (!b.touches(sword) && sword.y < b.y)
            sword.y += 1;
        touchingY = sword.y;
    }
    auto hanging = [](double y) {
        return [y](RunFixture& f, o_balloon& b) -> o_column01& { return f.game->create<o_sword01>(b.x, y); };
    };
    EXPECT_FALSE(crashes(hanging(touchingY - 4)).first) << "3 px of sky between the tip and the envelope";
    EXPECT_TRUE(crashes(hanging(touchingY)).first) << "the tip 1 px into the envelope";
    // From the side: a standing sword slid in from the right until its blade meets the envelope.
    double touchingX = 0;
    {
        RunFixture f;
        quietRun(f, 1);
        const o_balloon& b = *f.balloon();
        o_column01& sword = f.game->create<o_sword02>(b.x + 60, b.y - 10);
        while (!b.touches(sword) && sword.x > b.x)
            sword.x -= 1;
        touchingX = sword.x;
    }
    const auto [crashed, boxesMet] = crashes([touchingX](RunFixture& f, o_balloon& b) -> o_column01& {
        return f.game->create<o_sword02>(touchingX, b.y - 10);
    });
    EXPECT_TRUE(crashed) << "the blade touches the envelope's side";
    EXPECT_FALSE(boxesMet) << "where the bounding boxes are still apart";
}

TEST(Balloon, OneLifeAbsorbsBothHitsOfOneFrameAndThreeSecondsMore) {
    RunFixture f;
    quietRun(f, 2);
    RunVars& g = runVars(f.g());
    g.objectsSpeed = 0;
    g.myLives = 1;
    o_balloon& b = *f.balloon();
    f.game->create<o_sword02>(b.x, b.y);
    f.game->create<o_sword02>(b.x + 5, b.y);
    f.frames(1);
    EXPECT_EQ(g.myLives, 0);
    EXPECT_EQ(g.isInvincible, 1);
    EXPECT_EQ(g.isGameOver, 0);

    // The balloon blinks while invincible; the overlap goes on harmlessly.
    std::vector<double> alphas;
    for (int i = 0; i < 12; ++i) {
        f.frames(1, true);
        alphas.push_back(b.alpha);
    }
    EXPECT_EQ(alphas, (std::vector<double>{0.2, 0.2, 0.2, 0.2, 0.2, 1, 1, 1, 1, 1, 0.2, 0.2}));
    f.game->destroyAll<o_column01>();
    f.frames(3 * 30 - 13);
    EXPECT_EQ(g.isInvincible, 1);
    f.frames(1);
    EXPECT_EQ(g.isInvincible, 0) << "3·R frames after the hit";
    f.frames(5);
    EXPECT_DOUBLE_EQ(b.alpha, 1);

    f.game->create<o_sword02>(b.x, b.y);
    f.frames(1);
    EXPECT_EQ(g.isGameOver, 1) << "no life left";
}

TEST(Balloon, AColumnCountsOnceWhenTheBalloonPassesItsX) {
    struct Case {
        const char* name;
        bool extraStage, crashed;
        int expected;
    };
    const Case cases[] = {
        {"playing", false, false, 1}, {"extra stage", true, false, 0}, {"crashed", false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        quietRun(f, 2); // Arena: 2 points per column
        RunVars& g = runVars(f.g());
        startUpVars(f.g()).hitActive = 0;
        o_balloon& b = *f.balloon();
        f.game->create<o_sword02>(b.x + 4, 500);
        f.game->create<o_sword02>(b.x + 4, 520); // the column's other piece, same x
        if (c.extraStage) f.game->first<o_ctr_extraStage>()->inExtraLevel = 1;
        if (c.crashed) g.isGameOver = 1;
        f.frames(1, true); // x + 1: not past yet
        EXPECT_EQ(g.obstPassed, 0);
        for (int i = 0; i < 10; ++i)
            f.frames(1, true);
        EXPECT_EQ(g.obstPassed, c.expected);
        EXPECT_EQ(g._score, 2 * c.expected);
        int passed = 0;
        f.game->forEach<o_column01>([&](o_column01& p) { passed += p.passed; });
        EXPECT_EQ(passed, 2 * c.expected) << "both pieces of the column";
    }
}

TEST(Balloon, MakesItsStartPuffUnlessEffectsAreOff) {
    for (int off : {0, 1}) {
        RunFixture f;
        f.bootWithArt();
        startUpCommonVars(f.g()).offEffects = off;
        f.startRun(2);
        f.frames(1);
        EXPECT_EQ(f.game->count<engine::Puff>(), off ? 0 : 1);
        EXPECT_EQ(f.balloon()->startEffectShown, 1);
    }
}

// The burner's puff as the balloon climbs again comes from under the basket (the bottom of the
// drawn sprite), and in Outer Space 15 px above it, where the rocket pack is.
TEST(Balloon, ReleasePuffsComeFromUnderTheBasket) {
    for (int level : {2, 5}) {
        SCOPED_TRACE(level);
        RunFixture f;
        quietRun(f, level);
        const o_balloon& b = *f.balloon();
        const double bottom = b.sprite->height - b.sprite->originY;
        bool seen = false;
        for (int tries = 0; tries < 60 && !seen; ++tries) {
            f.frames(1, true);
            f.frames(2);
            const auto* ps = engine::ParticleSystem::find(*f.game, engine::EffectLayer::Above);
            const std::size_t before = ps ? ps->count() : 0;
            const double bx = b.x, by = b.y; // where it stands when the release timer fires
            f.frames(1);                     // the release timer fires
            ps = engine::ParticleSystem::find(*f.game, engine::EffectLayer::Above);
            if (!ps || ps->count() <= before) continue;
            seen = true;
            double sx = 0, sy = 0;
            const auto& parts = ps->particles();
            for (std::size_t i = before; i < parts.size(); ++i)
                sx += parts[i].x, sy += parts[i].y;
            const double n = static_cast<double>(parts.size() - before);
            EXPECT_NEAR(sx / n, bx, 6);
            EXPECT_NEAR(sy / n, by + bottom - (level == 5 ? 15 : 0), 6);
            f.frames(4); // let the puff go before the next try
        }
        EXPECT_TRUE(seen) << "one release in three puffs";
    }
}

TEST(BalloonHelp, SinksBesideTheHandAndClimbsBackInALoop) {
    RunFixture f;
    quietRun(f, 1);
    f.game->destroyAll<o_balloon>();
    o_hand01& hand = f.game->create<o_hand01>(120, 250);
    hand.visible = false;
    o_BalloonHelp& help = f.game->create<o_BalloonHelp>(70, 250);
    std::vector<double> ys;
    std::vector<bool> shown;
    for (int i = 0; i < 120; ++i) {
        f.frames(1);
        ys.push_back(help.y);
        shown.push_back(hand.visible);
    }
    // Five frames' wait, then down at 3 px a frame with the hand shown.
    EXPECT_EQ(std::vector<double>(ys.begin(), ys.begin() + 8),
              (std::vector<double>{250, 250, 250, 250, 253, 256, 259, 262}));
    EXPECT_FALSE(shown[3]);
    EXPECT_TRUE(shown[4]);
    double lowest = 250, highest = 250;
    int turns = 0;
    for (std::size_t i = 1; i < ys.size(); ++i) {
        lowest = std::max(lowest, ys[i]), highest = std::min(highest, ys[i]);
        if (ys[i] < ys[i - 1] - 1 && shown[i]) ADD_FAILURE() << "climbing with the hand shown at " << i;
        turns += (ys[i] > ys[i - 1]) != (i > 1 && ys[i - 1] > ys[i - 2]);
    }
    EXPECT_GE(lowest, 250 + 80 - 1);
    EXPECT_LE(lowest, 250 + 80 + 3);
    EXPECT_GE(highest, 250 - 4);
    EXPECT_GE(turns, 3) << "down, up and down again";
    EXPECT_DOUBLE_EQ(help.hspeed, 0);
}

// With reduced flashing the invincible balloon only dims, and at most three times in two seconds.
TEST(Balloon, ReducedFlashingBlinksSlowerAndSofter) {
    RunFixture f;
    quietRun(f, 2);
    f.game->preferences().reducedFlashing = true;
    RunVars& g = runVars(f.g());
    g.objectsSpeed = 0;
    g.myLives = 1;
    o_balloon& b = *f.balloon();
    f.game->create<o_sword02>(b.x, b.y);
    f.frames(1);
    ASSERT_EQ(g.isInvincible, 1);
    f.game->destroyAll<o_column01>();
    std::vector<double> alphas;
    for (int i = 0; i < 30; ++i) {
        f.frames(1);
        alphas.push_back(b.alpha);
    }
    int changes = 0;
    for (std::size_t i = 1; i < alphas.size(); ++i)
        changes += alphas[i] != alphas[i - 1];
    EXPECT_EQ(*std::min_element(alphas.begin(), alphas.end()), 0.55);
    EXPECT_LE(changes, 3) << "no more than one and a half blinks a second";
}
