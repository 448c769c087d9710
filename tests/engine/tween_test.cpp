// Tweens: easing curves pinned at their ends, timing in room-speed frames, exact end values, and
// a tween never outliving the instance it moves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/pause.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

class Panel : public Instance {
    OVRA_OBJECT(Panel, Instance)
public:
    double yOff = 0;
    double hidden = 7; // reached only through a getter and setter
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { w.start(room); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            w.runFrame({});
    }
    World w;
    RoomDef room; // speed 30
};

// Listed by hand, so a new curve has to be added here before the test of the ends covers it.
const Ease kAllCurves[] = {
    Ease::Linear,      Ease::QuadIn,     Ease::QuadOut,      Ease::QuadInOut, Ease::CubicIn,
    Ease::CubicOut,    Ease::CubicInOut, Ease::BackIn,       Ease::BackOut,   Ease::BackInOut,
    Ease::ElasticIn,   Ease::ElasticOut, Ease::ElasticInOut, Ease::BounceIn,  Ease::BounceOut,
    Ease::BounceInOut, Ease::SineIn,     Ease::SineOut,      Ease::SineInOut,
};

} // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (Ease e : kAllCurves) {
        SCOPED_TRACE(static_cast<int>(e));
        // Compared exactly, not within a tolerance: a tween that relies on the curve must land on
        // its end value without a rounding error.
        EXPECT_EQ(ease(e, 0), 0);
        EXPECT_EQ(ease(e, 1), 1);
        EXPECT_EQ(ease(e, -0.5), 0);
        EXPECT_EQ(ease(e, 1.5), 1);
        // Near the ends the curve is continuous with the pinned values.
        EXPECT_NEAR(ease(e, 1e-9), 0, 1e-6);
        EXPECT_NEAR(ease(e, 1 - 1e-9), 1, 1e-6);
    }
}

TEST(Easing, KnownValuesBetweenTheEnds) {
    // The in-out cases are an in curve at half size and double speed up to the middle: CubicInOut
    // at 0.25 is 0.5 cubed, halved, which is 0.0625. BounceOut first touches its end value at 1 /
    // 2.75, long before the time is up.
    struct Case {
        Ease e;
        double t, expected;
    } cases[] = {
        {Ease::Linear, 0.25, 0.25},
        {Ease::QuadIn, 0.5, 0.25},
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::CubicIn, 0.5, 0.125},
        {Ease::CubicOut, 0.5, 0.875},
        {Ease::CubicInOut, 0.25, 0.0625},
        {Ease::SineOut, 0.5, std::sin(std::numbers::pi / 4)},
        {Ease::BounceOut, 1 / 2.75, 1},
        // Every in-out curve passes the middle at one half.
        {Ease::QuadInOut, 0.5, 0.5},
        {Ease::CubicInOut, 0.5, 0.5},
        {Ease::SineInOut, 0.5, 0.5},
        {Ease::BackInOut, 0.5, 0.5},
        {Ease::ElasticInOut, 0.5, 0.5},
        {Ease::BounceInOut, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.e));
        EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-9);
    }
}

TEST(Easing, BackCurvesOvershootAndInCurvesMirrorOutCurves) {
    // Both start where the final checks would fail, so only values from the curves can make them
    // pass.
    double lowIn = 1, highOut = 0;
    // From 0.01 to 0.99, which leaves out the ends, where the values are pinned.
    for (int i = 1; i < 100; ++i) {
        const double t = i / 100.0;
        lowIn = std::min(lowIn, ease(Ease::BackIn, t));
        highOut = std::max(highOut, ease(Ease::BackOut, t));
        // An out curve is its in curve turned about the middle. For the quadratic pair at 0.25,
        // the in curve gives 0.0625 and the out curve at 0.75 gives 0.9375, and 1 - 0.9375 is
        // 0.0625 again.
        for (auto [in, out] : {std::pair{Ease::QuadIn, Ease::QuadOut},
                               {Ease::CubicIn, Ease::CubicOut},
                               {Ease::BounceIn, Ease::BounceOut},
                               {Ease::BackIn, Ease::BackOut},
                               {Ease::ElasticIn, Ease::ElasticOut}})
            EXPECT_NEAR(ease(in, t), 1 - ease(out, 1 - t), 1e-9);
    }
    // The back curves must pass their ends by more than a twentieth of the way, below 0 at the
    // start and above 1 at the finish.
    EXPECT_LT(lowIn, -0.05);
    EXPECT_GT(highOut, 1.05);
}

TEST_F(TweenTest, StartsAtOnceAndLandsExactlyOnTheEndValueWhenTheTimeRunsOut) {
    auto& p = w.create<Panel>(100, 0);
    // 1.25 s at 30 frames a second: 37.5 frames.
    Tween& t = Tween::start(p, &Panel::y, -50.0, 132.0, 1.25);
    EXPECT_EQ(p.y, -50); // already there in the frame that made it
    EXPECT_DOUBLE_EQ(t.durationFrames(), 37.5);
    frames(10);
    // The whole way is 132 - (-50) = 182, and 10 of 37.5 frames are done, so y is about -1.47.
    EXPECT_NEAR(p.y, -50 + 182 * 10 / 37.5, 1e-9);
    // That makes 37 frames, half a frame short of the end, so the tween must still be there.
    frames(27);
    EXPECT_LT(p.y, 132);
    EXPECT_EQ(w.count<Tween>(), 1);
    // The 38th frame goes past 37.5. The value stops at exactly 132 instead of overshooting, and
    // the tween is gone in that same frame.
    frames(1);
    EXPECT_EQ(p.y, 132);
    EXPECT_EQ(w.count<Tween>(), 0);
    frames(5);
    EXPECT_EQ(p.y, 132); // played once
}

TEST_F(TweenTest, AnEasedTweenFollowsItsCurveOnEveryFrame) {
    auto& p = w.create<Panel>(0, 0);
    Tween::start(p, &Panel::yOff, 0.0, 100.0, 1.0, Ease::BounceOut);
    // One second is 30 frames. The first 29 are compared with the curve within a tolerance, and
    // the last is checked below for the exact end value.
    for (int f = 1; f < 30; ++f) {
        frames(1);
        ASSERT_NEAR(p.yOff, 100 * ease(Ease::BounceOut, f / 30.0), 1e-9) << "frame " << f;
    }
    frames(1);
    EXPECT_EQ(p.yOff, 100);
}

TEST_F(TweenTest, AGetterSetterPropertyStartsFromItsCurrentValueWhenNoStartIsGiven) {
    auto& p = w.create<Panel>(0, 0);
    // The functions take a plain Instance, so the casts hold only as long as the property is used
    // on a Panel.
    TweenProperty prop{[](Instance& i) { return static_cast<Panel&>(i).hidden; },
                       [](Instance& i, double v) { static_cast<Panel&>(i).hidden = v; }};
    int finished = 0;
    // With no start given, the getter supplies it when the tween is made: 7. Half a second is 15
    // frames.
    Tween& t = Tween::start(p, prop, std::nullopt, 17.0, 0.5);
    // Set after the tween has started, which is early enough because the tween can't finish before
    // a frame runs.
    t.onFinish = [&](Instance& target) {
        ++finished;
        EXPECT_EQ(&target, &p);
    };
    EXPECT_EQ(t.startValue(), 7);
    frames(7);
    // 7 of 15 frames over a distance of 10: 7 + 4.67 = 11.67.
    EXPECT_NEAR(p.hidden, 7 + 10 * 7 / 15.0, 1e-9);
    frames(8);
    EXPECT_EQ(p.hidden, 17);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, DiesWithItsInstance) {
    auto& p = w.create<Panel>(0, 0);
    auto& other = w.create<Panel>(0, 0);
    Tween::start(p, &Panel::y, 0.0, 100.0, 2.0);
    Tween::start(other, &Panel::y, 0.0, 100.0, 2.0);
    frames(5);
    p.destroy();
    frames(1);
    EXPECT_EQ(w.count<Tween>(), 1); // only the one whose target still lives
    // With the 6 frames before, well past the 60 that the other tween needs.
    frames(100);
    EXPECT_EQ(w.count<Tween>(), 0);
    EXPECT_EQ(other.y, 100);
}

TEST_F(TweenTest, EndsWithItsRoomAndCanBeStopped) {
    RoomDef next;
    next.name = "next";
    auto& p = w.create<Panel>(0, 0);
    p.persistent = true; // the target lives on, its tween does not
    Tween::start(p, &Panel::y, 0.0, 100.0, 2.0);
    w.gotoRoom(next);
    frames(1);
    EXPECT_EQ(w.count<Tween>(), 0);
    // Read after the room change, since the tween may still have moved the panel in the frame that
    // made the change.
    const double stoppedAt = p.y;
    frames(10);
    EXPECT_EQ(p.y, stoppedAt);

    // The panel can be tweened again in the new room. This tween is stopped after 3 of its 30
    // frames, far from its end, so a tween still running would show in x.
    Tween::start(p, &Panel::x, 0.0, 50.0, 1.0);
    frames(3);
    Tween::stopAll(w, p);
    const double x = p.x;
    frames(3);
    EXPECT_EQ(p.x, x);
}

TEST_F(TweenTest, StandsStillWhileTheGameIsPaused) {
    auto& p = w.create<Panel>(0, 0);
    // 30 units in 30 frames, so y equals the number of frames that counted: 5 before the pause,
    // none of the 20 during it, and 25 after it to reach exactly 30.
    Tween::start(p, &Panel::y, 0.0, 30.0, 1.0);
    frames(5);
    Pause::begin(w, {});
    frames(20);
    EXPECT_DOUBLE_EQ(p.y, 5);
    Pause::end(w);
    frames(25);
    EXPECT_EQ(p.y, 30);
}
