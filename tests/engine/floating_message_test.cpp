// Floating messages: the fade of 0.01 per frame to removal, motion with gravity, removal outside
// the room, and the outline drawn under the text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/floating_message.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

class FloatingMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.start(room);
        opts.font = font.get();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            w.runFrame({});
    }
    // Declared before the world so that it is destroyed after it: the options, and the messages
    // made from them, refer to this font by a plain pointer.
    std::unique_ptr<Font> font = Font::drawn(3, "DejaVu Sans", true, 16);
    World w;
    RoomDef room;
    FloatingMessage::Options opts;
};

} // namespace

TEST_F(FloatingMessageTest, FadesByAHundredthEachFrameAndIsRemovedAtNothing) {
    auto& m = FloatingMessage::show(w, 240, 200, "GET READY!!", opts);
    // Taken while the message exists; once it is removed the reference dangles and only the id may
    // be used to ask about it.
    const InstanceId id = m.id();
    EXPECT_EQ(m.alpha, 1);
    frames(1);
    EXPECT_DOUBLE_EQ(m.alpha, 0.99);
    frames(49);
    // Fifty subtractions of 0.01 each round a little, hence a tolerance rather than an exact
    // comparison.
    EXPECT_NEAR(m.alpha, 0.5, 1e-12);
    frames(49);
    // Fatal, since the next line reads through the reference. This is frame 99; frame 100 removes
    // the message.
    ASSERT_NE(w.find(id), nullptr);
    EXPECT_NEAR(m.alpha, 0.01, 1e-12);
    // Drawn at that last hundredth of opacity.
    bool drawn = false;
    for (const DrawCmd& c : w.displayList().cmds)
        if (c.kind == DrawKind::Text && c.text == "GET READY!!") {
            drawn = true;
            EXPECT_NEAR(c.alpha, 0.01, 1e-12);
        }
    EXPECT_TRUE(drawn);
    frames(1);
    EXPECT_EQ(w.find(id), nullptr);
    EXPECT_EQ(w.count<FloatingMessage>(), 0);
}

TEST_F(FloatingMessageTest, MovesAtItsSpeedAndDirectionUnderGravity) {
    opts.speed = 0.5;
    opts.direction = 90;
    opts.gravity = 0.05;
    opts.gravityDirection = 270;
    auto& m = FloatingMessage::show(w, 250, 220, "Avoid the swords!#Collect coins & power ups.", opts);
    // y grows downwards, so a speed of 0.5 in direction 90 starts as -0.5.
    double vy = -0.5, y = 220;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        // Gravity changes the speed before the speed moves the message: frame 1 gives vy = -0.45
        // and y = 219.55. The other order would give y = 219.5. The turning point is frame 10,
        // where vy reaches 0 at y = 217.75.
        vy += 0.05;
        y += vy;
        ASSERT_NEAR(m.y, y, 1e-9) << "frame " << f;
        EXPECT_NEAR(m.x, 250, 1e-9);
    }
}

TEST_F(FloatingMessageTest, IsRemovedOnceWhollyOutsideTheRoom) {
    opts.speed = 10;
    opts.direction = 0; // to the right
    auto& m = FloatingMessage::show(w, 400, 300, "Hi", opts);
    const InstanceId id = m.id();
    // 8 frames of 10 px bring x to 480, and 10 more to 580. By then the opacity is still about
    // 0.82, so the removal cannot come from the fade.
    frames(8);
    ASSERT_NE(w.find(id), nullptr); // still partly inside
    frames(10);
    EXPECT_EQ(w.find(id), nullptr);
}

TEST_F(FloatingMessageTest, TheOutlineIsDrawnAllAroundBeneathTheText) {
    opts.color = colors::yellow;
    opts.outline = true;
    opts.outlineThickness = 2;
    opts.outlineColor = colors::black;
    FloatingMessage::show(w, 100, 100, "Saved!", opts);
    frames(1);
    // Pointers into the display list, good only until another frame is run.
    std::vector<const DrawCmd*> texts;
    for (const DrawCmd& c : w.displayList().cmds)
        if (c.kind == DrawKind::Text) texts.push_back(&c);
    ASSERT_EQ(texts.size(), 9u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(texts[i]->color, colors::black);
        // The larger of the two offsets is 2 for a copy at a side, such as (2, 0), and for one at
        // a corner, (2, 2), so one check fits all eight.
        EXPECT_NEAR(std::max(std::abs(texts[i]->x - 100), std::abs(texts[i]->y - 100)), 2, 1e-12);
    }
    // The text itself comes last in the list and so covers the outline copies.
    EXPECT_EQ(texts[8]->color, colors::yellow);
    EXPECT_EQ(texts[8]->x, 100);
    EXPECT_EQ(texts[8]->y, 100);
}

// Under an outlined message's letters the outline copies pile up nearly opaque: the fill keeps
// full strength for the first half of the fade and then fades twice as fast, going with the
// outline in the same frame, so it never shows the dark ink through it.
TEST_F(FloatingMessageTest, AnOutlinedFillKeepsItsStrengthUntilHalfwayAndGoesWithTheOutline) {
    opts.outline = true;
    opts.outlineThickness = 2;
    FloatingMessage::show(w, 240, 200, "GOAL!", opts);
    int age = 0;
    for (const auto& [at, fill] : {std::pair{30, 1.0}, {50, 1.0}, {70, 0.6}, {99, 0.02}}) {
        frames(at - age);
        age = at;
        std::vector<double> alphas; // the eight outline copies, then the fill
        for (const DrawCmd& c : w.displayList().cmds)
            if (c.kind == DrawKind::Text && c.text == "GOAL!") alphas.push_back(c.alpha);
        ASSERT_EQ(alphas.size(), 9u) << "age " << at;
        EXPECT_NEAR(alphas.front(), 1 - 0.01 * at, 1e-9) << "the outline fades by a hundredth a frame";
        EXPECT_NEAR(alphas.back(), fill, 1e-9) << "age " << at;
    }
}
