// Room transitions: the room changes exactly once, when the screen is fully covered; the cover is
// drawn over everything; input reaches no room while the transition runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/transition.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

SpriteInfo box(double w, double h) {
    SpriteInfo s;
    s.name = "box";
    s.width = w, s.height = h;
    s.mask = {0, 0, w, h};
    s.frames.resize(1);
    return s;
}

// Counts touches and draws a sprite in its room.
class Tappable : public Instance {
    OVRA_OBJECT(Tappable, Instance)
public:
    // The position is ignored, so a tap counts wherever it lands on the screen.
    void onGlobalTouchPressed(double, double) override { ++taps; }
    void onKeyPressed(int) override { ++keys; }
    int taps = 0, keys = 0;
};

class TransitionTest : public ::testing::Test {
protected:
    // The callbacks given to place run when a room's instances are made, so enteredA and enteredB
    // count how often each room was built. Only the instance in room a gets a sprite, which lets a
    // test tell a drawing of a from one of b.
    void SetUp() override {
        a.name = "a";
        b.name = "b";
        b.backgroundColor = Color{1, 2, 3};
        a.place<Tappable>(0, 0, [this](Tappable& t) {
            ++enteredA;
            t.sprite = &sprite;
        });
        b.place<Tappable>(0, 0, [this](Tappable&) { ++enteredB; });
        w.start(a);
    }
    void frame(FrameInput in = {}) { w.runFrame(in); }
    // A touch and the Back key in one frame. There is no release event, so the touch stays held in
    // the frames that follow.
    static FrameInput tap(double x, double y) {
        FrameInput in;
        in.events.push_back({InputEvent::Type::TouchDown, x, y, 0});
        in.events.push_back({InputEvent::Type::KeyDown, 0, 0, keys::Back});
        return in;
    }
    SpriteInfo sprite = box(10, 10);
    RoomDef a, b;
    int enteredA = 0, enteredB = 0;
    // Declared last and so destroyed first, while the rooms and the sprite its instances point to
    // still exist.
    World w;
};

} // namespace

TEST_F(TransitionTest, ChangesRoomExactlyOnceWhenFullyCoveredThenUncoversAndEnds) {
    Transition& t = Transition::goToRoomWith(w, b, TransitionEffect::Fade, 20);
    // A second request while the first runs (a double tap) changes nothing.
    EXPECT_EQ(&Transition::goToRoomWith(w, a, TransitionEffect::Iris, 4), &t);
    double last = 0;
    // Of the 20 frames, 10 close and 10 open. The room is still a before the tenth frame runs and
    // is b once that frame has ended.
    for (int f = 1; f <= 10; ++f) {
        ASSERT_EQ(w.room(), &a) << "frame " << f;
        frame();
        EXPECT_GT(t.coverage(), last); // closing steadily over the old room
        last = t.coverage();
    }
    EXPECT_EQ(last, 1);
    EXPECT_EQ(w.room(), &b); // changed at the end of the frame that covered the screen
    EXPECT_EQ(enteredB, 1);
    ASSERT_TRUE(Transition::running(w));
    EXPECT_EQ(w.first<Transition>()->phase(), Transition::Phase::Uncovering);
    // Above any possible coverage, so the first uncovering frame passes and the later ones must
    // fall strictly.
    last = 2;
    // Nine frames leave the transition running and the tenth ends it, which makes 20 in all.
    for (int f = 0; f < 9; ++f) {
        frame();
        ASSERT_TRUE(Transition::running(w));
        EXPECT_LT(w.first<Transition>()->coverage(), last);
        last = w.first<Transition>()->coverage();
    }
    frame();
    EXPECT_FALSE(Transition::running(w));
    // Further frames would show a late second change, such as one from the refused request back to
    // a.
    for (int f = 0; f < 30; ++f)
        frame();
    EXPECT_EQ(w.room(), &b);
    EXPECT_EQ(enteredB, 1);
    EXPECT_EQ(enteredA, 1);
}

TEST_F(TransitionTest, EveryEffectCoversTheScreenInFrontOfTheRoomAtTheSwitch) {
    for (TransitionEffect e : {TransitionEffect::Fade, TransitionEffect::Slide, TransitionEffect::Iris}) {
        SCOPED_TRACE(static_cast<int>(e));
        // A world for each effect, so every pass starts in room a with no transition running.
        World world;
        world.start(a);
        Transition::goToRoomWith(world, b, e, 10);
        // Half of the 10 frames: the switch comes at the end of the fifth, and the display list
        // still holds what that frame drew in room a.
        for (int f = 0; f < 5; ++f)
            world.runFrame({});
        ASSERT_EQ(world.room(), &b);
        // The last frame drawn in the old room: its sprite first, then the cover, all opaque.
        const auto& cmds = world.displayList().cmds;
        auto spriteAt = std::find_if(cmds.begin(), cmds.end(),
                                     [](const DrawCmd& c) { return c.kind == DrawKind::Sprite; });
        ASSERT_NE(spriteAt, cmds.end());
        // Without a command after the sprite the loop below would check nothing and pass.
        ASSERT_GT(cmds.end() - spriteAt, 1);
        for (auto it = spriteAt + 1; it != cmds.end(); ++it) {
            EXPECT_TRUE(it->kind == DrawKind::Rect || it->kind == DrawKind::Triangle);
            EXPECT_EQ(it->alpha, 1);
            EXPECT_EQ(it->color, colors::black);
        }
        // Whatever shapes an effect uses on the way, its last command at the switch is one
        // rectangle over the whole 480 by 600 view.
        const DrawCmd& c = cmds.back();
        EXPECT_EQ(c.kind, DrawKind::Rect);
        EXPECT_EQ(c.x, 0);
        EXPECT_EQ(c.y, 0);
        EXPECT_EQ(c.x2, 480);
        EXPECT_EQ(c.y2, 600);
    }
}

TEST_F(TransitionTest, AHalfClosedIrisLeavesTheCentreOpenAndCoversTheCorners) {
    Transition::goToRoomWith(w, b, TransitionEffect::Iris, 20);
    for (int f = 0; f < 5; ++f)
        frame();
    const auto& cmds = w.displayList().cmds;
    // The opening shrinks from the distance between centre and corner plus 2, about 386.2. Five of
    // the ten closing frames leave half of that, about 193.1.
    const double r = (std::hypot(240.0, 300.0) + 2) / 2;
    int triangles = 0;
    for (const DrawCmd& c : cmds) {
        if (c.kind != DrawKind::Triangle) continue;
        ++triangles;
        // The small allowance is for rounding, as corners that lie on the circle may come out a
        // hair inside it.
        for (auto [px, py] : {std::pair{c.x, c.y}, {c.x2, c.y2}, {c.x3, c.y3}})
            EXPECT_GE(std::hypot(px - 240, py - 300), r - 1e-6); // nothing inside the opening
    }
    // Also keeps the loop above from passing on a list that holds no triangles.
    EXPECT_GT(triangles, 16);
    auto covered = [&](double px, double py) {
        return std::any_of(cmds.begin(), cmds.end(), [&](const DrawCmd& c) {
            if (c.kind != DrawKind::Triangle) return false;
            // The cross product of the edge a to b with a to p; its sign tells on which side of
            // the edge the point lies. For an edge from (0, 0) to (10, 0), the point (5, 5) gives
            // 50 and (5, -5) gives -50.
            auto side = [&](double ax, double ay, double bx, double by) {
                return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            };
            const double d1 = side(c.x, c.y, c.x2, c.y2), d2 = side(c.x2, c.y2, c.x3, c.y3),
                         d3 = side(c.x3, c.y3, c.x, c.y);
            // The point is inside when all three signs agree. Both signs are accepted because
            // triangles may wind either way, and a zero counts, so a point on a shared edge is
            // covered.
            return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        });
    };
    // Points half a pixel in from the corners, and one near the top edge: (240, 5) is 295 from the
    // centre, well outside the opening of 193.1.
    for (auto [px, py] : {std::pair{0.5, 0.5}, {479.5, 0.5}, {0.5, 599.5}, {479.5, 599.5}, {240.0, 5.0}})
        EXPECT_TRUE(covered(px, py)) << px << "," << py;
    EXPECT_FALSE(covered(240, 300));
}

TEST_F(TransitionTest, AHalfwayFadeDrawsItsColourAtHalfOpacity) {
    Transition::goToRoomWith(w, b, TransitionEffect::Fade, 20, Color{10, 20, 30});
    // Five of the ten closing frames, and the fade's opacity grows evenly: 5 / 10 = 0.5.
    for (int f = 0; f < 5; ++f)
        frame();
    const DrawCmd& c = w.displayList().cmds.back();
    EXPECT_EQ(c.kind, DrawKind::Rect);
    EXPECT_EQ(c.color, (Color{10, 20, 30}));
    EXPECT_DOUBLE_EQ(c.alpha, 0.5);
}

TEST_F(TransitionTest, InputReachesNoRoomWhileTheTransitionRunsAndReturnsAfter) {
    // Belongs to room a, so it is read only until the room changes; the instance in b is looked up
    // afresh below.
    Tappable* old = w.first<Tappable>();
    frame(tap(5, 5));
    EXPECT_EQ(old->taps, 1);
    Transition::goToRoomWith(w, b, TransitionEffect::Slide, 6);
    // The first of three covering frames. The counts stay at the 1 they reached before the
    // transition, for the touch and the key alike.
    frame(tap(5, 5));
    EXPECT_EQ(old->taps, 1);
    EXPECT_EQ(old->keys, 1);
    EXPECT_TRUE(w.touchHeld()); // the held state is still tracked
    for (int f = 0; f < 2; ++f)
        frame();
    ASSERT_EQ(w.room(), &b);
    Tappable* fresh = w.first<Tappable>();
    // Room b is already current but still being uncovered, so this tap is dropped too.
    frame(tap(5, 5));
    EXPECT_EQ(fresh->taps, 0);
    while (Transition::running(w))
        frame();
    frame(tap(5, 5));
    // Exactly 1: the tap made during the uncovering was not kept and delivered later.
    EXPECT_EQ(fresh->taps, 1);
}
