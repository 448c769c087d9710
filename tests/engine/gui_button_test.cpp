// The animated image button and what every control shares: taps (pressed and released on the
// box) notifying user event 0 of the chosen type with the control as the sender, toggling, the
// picture stretched and centred, and the plain and jello pulses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui_button.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// Drives a GuiButton through a running World, one frame of touch input at a time, and checks what
// its listeners received and what reached the display list. The fixture starts an empty room, then
// creates the button and one Listener; a tap takes two frames, touch down and then touch up, and
// the notification comes only once both have landed on the box. Listeners note the sender while
// the event runs, since it is null again afterwards. The drawing tests run a frame and read its
// first command, which is the button's picture. The last test steps a Pulse by itself, with no
// world.
class Listener : public Instance, public GuiListener {
    OVRA_OBJECT(Listener, Instance)
public:
    void onUserEvent(int n) override {
        events.push_back(n);
        senders.push_back(guiSender() ? guiSender()->name : "?");
    }
    std::vector<int> events;
    std::vector<std::string> senders;
};
// Stands for a subclass of the notified type: notifyTo<Listener> must reach it too.
class DerivedListener : public Listener {
    OVRA_OBJECT(DerivedListener, Listener)
};
// Handles the same user event but is not of the notified type, so its count must stay at 0.
class Bystander : public Instance {
    OVRA_OBJECT(Bystander, Instance)
public:
    void onUserEvent(int) override { ++events; }
    int events = 0;
};

FrameInput touch(InputEvent::Type t, double x, double y) {
    FrameInput in;
    in.events.push_back({t, x, y, 0});
    return in;
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.start(room);
        pic.name = "spr_title";
        pic.width = 200, pic.height = 100;
        pic.originX = 0, pic.originY = 0;
        pic.frames.resize(1);
        // The box spans x 100 to 300 and y 50 to 150. It is as large as the picture, so the drawn
        // scale is 1 until a test changes one of them.
        button = &w.create<GuiButton>(100, 50);
        button->name = "btnTitle";
        button->width = 200, button->height = 100;
        button->sprite = &pic;
        button->hoverEffect = false;
        button->notifyTo<Listener>();
        listener = &w.create<Listener>(0, 0);
    }
    // Press point first, release point second, each in its own frame.
    void tap(double px, double py, double rx, double ry) {
        w.runFrame(touch(InputEvent::Type::TouchDown, px, py));
        w.runFrame(touch(InputEvent::Type::TouchUp, rx, ry));
    }
    // The button keeps only this picture's address, so a test may resize it after SetUp and the
    // next frame draws with the new size.
    SpriteInfo pic;
    World w;
    RoomDef room;
    GuiButton* button = nullptr;
    Listener* listener = nullptr;
};

} // namespace

TEST_F(ButtonTest, NotifiesOnlyWhenPressedAndReleasedOverItWhileVisibleAndEnabled) {
    struct Case {
        const char* what;
        // The box includes its left and top edges but not its right and bottom ones: x = 100 is
        // inside, x = 100 + 200 = 300 is not.
        double px, py, rx, ry;
        bool visible, enabled;
        int expected;
    } cases[] = {
        {"tap inside", 150, 80, 160, 90, true, true, 1},
        {"released outside", 150, 80, 350, 90, true, true, 0},
        {"pressed outside, released inside", 50, 80, 150, 90, true, true, 0},
        {"right edge is outside", 300, 80, 300, 80, true, true, 0},
        {"top-left corner is inside", 100, 50, 100, 50, true, true, 1},
        {"invisible", 150, 80, 150, 80, false, true, 0},
        {"disabled", 150, 80, 150, 80, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One listener serves all the cases, so the taps of the case before must be forgotten.
        listener->events.clear();
        button->visible = c.visible;
        button->enabled = c.enabled;
        tap(c.px, c.py, c.rx, c.ry);
        EXPECT_EQ(listener->events.size(), static_cast<std::size_t>(c.expected));
    }
}

TEST_F(ButtonTest, ATapReachesUserEventZeroOfEveryInstanceOfTheTypeWithTheButtonAsSender) {
    auto& second = w.create<DerivedListener>(0, 0);
    auto& other = w.create<Bystander>(0, 0);
    auto& frozen = w.create<Listener>(0, 0);
    // A frozen instance is skipped although its type matches.
    frozen.frozen = true;
    tap(150, 80, 150, 80);
    EXPECT_EQ(listener->events, std::vector<int>{0});
    EXPECT_EQ(listener->senders, std::vector<std::string>{"btnTitle"});
    EXPECT_EQ(second.events, std::vector<int>{0});
    EXPECT_EQ(other.events, 0);
    EXPECT_TRUE(frozen.events.empty());
    EXPECT_EQ(listener->guiSender(), nullptr); // only known while the notification runs

    // Without a type to notify, the tap goes nowhere and the count stays at the 1 from the first
    // tap.
    button->notifyType = nullptr;
    tap(150, 80, 150, 80);
    EXPECT_EQ(listener->events.size(), 1u);
}

TEST_F(ButtonTest, AToggleFlipsBeforeNotifyingAndAPlainButtonDoesNot) {
    bool seen = false;
    class Reader : public Instance, public GuiListener {
        OVRA_OBJECT(Reader, Instance)
    public:
        // Must be set before the first tap, because the event writes through it unchecked.
        bool* out = nullptr;
        // The cast holds because the only control in this test is a GuiButton.
        void onUserEvent(int) override { *out = static_cast<const GuiButton*>(guiSender())->toggled; }
    };
    auto& reader = w.create<Reader>(0, 0);
    reader.out = &seen;
    button->notifyTo<Reader>();
    tap(150, 80, 150, 80);
    EXPECT_FALSE(button->toggled);
    button->toggle = true;
    tap(150, 80, 150, 80);
    EXPECT_TRUE(button->toggled);
    // The listener saw true during the event, so the flip came before the notification.
    EXPECT_TRUE(seen);
    tap(150, 80, 150, 80);
    EXPECT_FALSE(button->toggled);
    EXPECT_FALSE(seen);
}

TEST_F(ButtonTest, ThePictureIsStretchedToTheBoxAndCentredWhateverItsOrigin) {
    // A 50 by 20 picture in a 200 by 100 box needs scales of 200 / 50 = 4 and 100 / 20 = 5.
    pic.width = 50, pic.height = 20;
    pic.originX = 25, pic.originY = 20; // bottom centre
    w.runFrame({});
    const DrawCmd& c = w.displayList().cmds.front();
    ASSERT_EQ(c.kind, DrawKind::Sprite);
    EXPECT_DOUBLE_EQ(c.xscale, 4);
    EXPECT_DOUBLE_EQ(c.yscale, 5);
    // Its top-left lands on the box's top-left.
    EXPECT_DOUBLE_EQ(c.x - pic.originX * c.xscale, 100);
    // The origin is 20 * 5 = 100 below the picture's top, so the draw position must be y = 150 for
    // the top to land on 50.
    EXPECT_DOUBLE_EQ(c.y - pic.originY * c.yscale, 50);
}

TEST_F(ButtonTest, AJelloPulseSwingsWidthAndHeightOppositeWaysAndStopsAtItsOwnSize) {
    button->pulse = {Pulse::Form::Jello, 0.1, 40, Ease::CubicInOut, false};
    button->setAnimating(true);
    std::vector<std::pair<double, double>> seen;
    for (int f = 0; f < 40; ++f) {
        w.runFrame({});
        const DrawCmd& c = w.displayList().cmds.front();
        seen.emplace_back(c.xscale, c.yscale);
        // Whatever the width gains the height loses, in every frame of the pulse.
        EXPECT_NEAR(c.xscale - 1, 1 - c.yscale, 1e-12);
    }
    // Full swing at half the period, back to its size after a whole one.
    EXPECT_NEAR(seen[19].first, 1.1, 1e-12);
    // Index 19 is the 20th frame, because the pulse has already advanced once when the first frame
    // is drawn.
    EXPECT_NEAR(seen[19].second, 0.9, 1e-12);
    EXPECT_NEAR(seen[39].first, 1, 1e-12);
    // The phase follows the cubic in-out curve: halfway out at a quarter of the pulse, and only
    // a sixteenth of the way at an eighth.
    EXPECT_NEAR(seen[9].first, 1 + 0.1 * 0.5, 1e-12);
    // Five of 40 frames are a quarter of the way to full swing; 4 * 0.25^3 = 0.0625, so the width
    // scale is 1.00625.
    EXPECT_NEAR(seen[4].first, 1 + 0.1 * ease(Ease::CubicInOut, 0.25), 1e-12);

    button->setAnimating(false);
    w.runFrame({});
    // Exact comparison: stopping drops the pulse altogether instead of leaving a rounded
    // remainder.
    EXPECT_EQ(w.displayList().cmds.front().xscale, 1);
    EXPECT_EQ(w.displayList().cmds.front().yscale, 1);
    EXPECT_FALSE(button->animating());
}

TEST(Pulse, PlainGrowsBothWaysAndLinearPhaseIsATriangle) {
    Pulse p{Pulse::Form::Plain, 0.05, 20, Ease::Linear, true};
    // With a period of 20 the phase climbs by 0.1 a step, peaks at step 10 and falls again.
    const double expected[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 0.9, 0.8};
    for (double e : expected) {
        // Read before the step, so the first value is the pulse at rest.
        auto [sx, sy] = p.scales();
        EXPECT_NEAR(sx, 1 + 0.05 * e, 1e-12);
        EXPECT_EQ(sx, sy);
        p.step();
    }
    p.stop();
    EXPECT_EQ(p.scales(), (std::pair{1.0, 1.0}));
    EXPECT_EQ(p.t, 0);
}
