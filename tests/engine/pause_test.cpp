// The pause: freezes all but the exempt, restores exactly what it froze, draws the last frame
// under an overlay that fades in, and lets go of everything when its room ends.
#include <gtest/gtest.h>

#include "engine/pause.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

SpriteInfo box() {
    SpriteInfo s;
    s.name = "box";
    s.width = s.height = 10;
    s.mask = {0, 0, 10, 10};
    // One default frame is enough: the tests look at which draw commands are made and not at
    // pixels.
    s.frames.resize(1);
    return s;
}

// Counts its own step and alarm events, so a test sees from a counter that stands still that an
// instance was held.
class Ticker : public Instance {
    OVRA_OBJECT(Ticker, Instance)
public:
    void onStep() override { ++steps; }
    void onAlarm(int) override { ++alarms; }
    int steps = 0, alarms = 0;
};
// Adds nothing but a type of its own, which is what the exemption lists and the predicate pick it
// by.
class PauseButton : public Ticker {
    OVRA_OBJECT(PauseButton, Ticker)
};
class BackButton : public Ticker {
    OVRA_OBJECT(BackButton, Ticker)
};

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.start(room);
        play = &w.create<Ticker>(10, 10);
        play->sprite = &sprite;
        // Long enough not to run out in the one frame below, so it is still pending when a pause
        // begins.
        play->alarm[0] = 3;
        button = &w.create<PauseButton>(400, 10);
        back = &w.create<BackButton>(200, 300);
        asleep = &w.create<Ticker>(0, 0);
        asleep->frozen = true; // frozen by someone else before the pause
        // A pause shows the last frame drawn, so one has to be drawn before a test begins it.
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            w.runFrame({});
    }
    // Declared before the world and so destroyed after it: `play` holds a pointer to this sprite.
    SpriteInfo sprite = box();
    World w;
    RoomDef room;
    Ticker *play = nullptr, *asleep = nullptr;
    PauseButton* button = nullptr;
    BackButton* back = nullptr;
};

PauseOptions gameOptions() {
    PauseOptions o;
    o.blur = 8;
    o.overlayColor = Color{20, 15, 35};
    o.overlayAlpha = 0.5;
    // The 4.0 keeps the half: the fade takes 7.5 frames, where integer division would give 7.
    o.fadeFrames = 30 / 4.0;
    return o;
}

} // namespace

TEST_F(PauseTest, FreezesAllButTheExemptAndRestoresExactlyThoseItFroze) {
    // Taken before the pause begins, to show that its picture is this very frame and not one drawn
    // anew.
    auto lastSeen = w.lastFrame();
    Pause& p = Pause::begin(w, gameOptions(), {PauseButton::staticType(), BackButton::staticType()});
    EXPECT_EQ(p.picture(), lastSeen);
    EXPECT_TRUE(play->frozen);
    EXPECT_FALSE(button->frozen);
    EXPECT_FALSE(back->frozen);
    EXPECT_FALSE(p.frozen);
    EXPECT_EQ(p.frozenCount(), 1u); // `asleep` was frozen already
    // A second begin returns the running pause. It names no exempt types, yet the button still
    // steps below, so the first call's exemptions hold.
    EXPECT_EQ(&Pause::begin(w, gameOptions()), &p);

    const int steps = play->steps, buttonSteps = button->steps;
    frames(10);
    EXPECT_EQ(play->steps, steps);
    EXPECT_EQ(play->alarms, 0); // its alarm waits too
    EXPECT_EQ(button->steps, buttonSteps + 10);

    Pause::end(w);
    EXPECT_FALSE(play->frozen);
    EXPECT_TRUE(asleep->frozen);
    frames(1);
    // Thawing shows right after end(), but whether the pause is gone is asked only once a frame
    // has run.
    EXPECT_FALSE(Pause::paused(w));
    frames(2);
    // The alarm of 3 had one frame in SetUp and gets three here; the ten paused frames alone would
    // have run it out.
    EXPECT_EQ(play->alarms, 1);
    Pause::end(w); // nothing to end: harmless
}

TEST_F(PauseTest, DrawsTheLastFrameBlurredUnderAnOverlayThatFadesInBehindTheExempt) {
    Pause::begin(w, gameOptions(), [](const Instance& i) { return i.is<PauseButton>(); });
    // k is the number of frames run since the pause began. At k = 3 the fade is 3 / 7.5 = 0.4, so
    // the blur is 3.2 and the overlay's alpha 0.2; from k = 8 the fade stays at 1.
    for (int k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        Pause* p = Pause::current(w);
        ASSERT_NE(p, nullptr);
        const double fade = std::min(1.0, k / 7.5);
        EXPECT_DOUBLE_EQ(p->fade(), fade);
        EXPECT_DOUBLE_EQ(p->overlayAlpha(), 0.5 * fade);
        // At k = 0 no frame has run since the pause began, so the display list is not yet the
        // pause's.
        if (k > 0) {
            const auto& cmds = w.displayList().cmds;
            // The picture's own clear colour, the picture, the overlay: nothing of the frozen
            // play in between, and nothing drawn before them.
            ASSERT_GE(cmds.size(), 2u);
            EXPECT_EQ(cmds[0].kind, DrawKind::Rect);
            EXPECT_EQ(cmds[1].kind, DrawKind::Picture);
            EXPECT_DOUBLE_EQ(cmds[1].blur, 8 * fade);
            EXPECT_EQ(cmds[1].alpha, 1);
            ASSERT_EQ(cmds.size(), 3u);
            EXPECT_EQ(cmds[2].color, (Color{20, 15, 35}));
            EXPECT_DOUBLE_EQ(cmds[2].alpha, 0.5 * fade);
        }
        frames(1);
    }
    // The picture holds the play as the player last saw it.
    const auto& pic = *Pause::current(w)->picture();
    // Only `play` has a sprite, hence one command, and it is still there after eleven paused
    // frames.
    EXPECT_EQ(pic.cmds.size(), 1u);
    EXPECT_EQ(pic.cmds[0].kind, DrawKind::Sprite);
}

TEST_F(PauseTest, ARoomChangeWhilePausedLetsGoOfWhatItFroze) {
    RoomDef menu;
    menu.name = "menu";
    // Carries it into the menu, so that the pointer is still good for the step counts at the end.
    play->persistent = true;
    Pause::begin(w, gameOptions(), {PauseButton::staticType()});
    ASSERT_TRUE(play->frozen);
    w.gotoRoom(menu);
    frames(1);
    EXPECT_FALSE(Pause::paused(w));
    // The other tickers, `asleep` among them, are not persistent and stay behind, so the one found
    // here is `play`.
    ASSERT_NE(w.first<Ticker>(), nullptr);
    EXPECT_FALSE(w.first<Ticker>()->frozen);
    const int steps = play->steps;
    frames(1);
    EXPECT_EQ(play->steps, steps + 1);
}

TEST_F(PauseTest, InstancesMadeWhilePausedRunAndWithoutFadeTheOverlayIsFullAtOnce) {
    PauseOptions o;
    o.overlayAlpha = 0.7;
    Pause& p = Pause::begin(w, o);
    EXPECT_DOUBLE_EQ(p.overlayAlpha(), 0.7);
    // Freezing is done once, when the pause begins, so an instance created afterwards runs without
    // being exempt.
    auto& late = w.create<Ticker>(0, 0);
    frames(2);
    EXPECT_EQ(late.steps, 2);
    EXPECT_FALSE(late.frozen);
    Pause::end(w);
    EXPECT_FALSE(late.frozen);
}
