// The score label: padding of the shown value, counting toward the target by its step (up and
// down, snapping at the end), and pulsing only while it counts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui_score_label.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// Runs a GuiScoreLabel frame by frame and compares the value it shows with the target it was
// given. Setting a target changes nothing at once: each frame moves the shown value by one step
// until it arrives, and the pulse runs just as long. Setting the value directly skips the
// counting. The fixture's label uses the default step and width, which the tests see as 1 per
// frame and four characters.
class ScoreLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.start(room);
        label = &w.create<GuiScoreLabel>(200, 10);
        label->width = 80, label->height = 40;
        label->font = font.get();
        label->setPulse(0.05, 25);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            w.runFrame({});
    }
    // Declared before the world, so it is destroyed after it; the label holds only a bare pointer.
    std::unique_ptr<Font> font = Font::drawn(0, "DejaVu Sans", true, 20);
    World w;
    RoomDef room;
    GuiScoreLabel* label = nullptr;
};

} // namespace

TEST(ScoreLabelFormat, WholeNumberPaddedOnTheLeftToTheMinimumWidth) {
    // The width is a minimum, so 12345 is not cut at 4 and a width of 0 pads nothing. Values round
    // to the nearest whole number, 9.5 becoming 10, and -0.3 shows as 0 without a minus sign.
    struct Case {
        double value;
        int width;
        const char* text;
    } cases[] = {
        {7, 4, "   7"},   {0, 4, "   0"},   {1234, 4, "1234"}, {12345, 4, "12345"}, {-3, 4, "  -3"},
        {6.6, 4, "   7"}, {6.4, 4, "   6"}, {9.5, 1, "10"},    {42, 0, "42"},       {-0.3, 4, "   0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuiScoreLabel::format(c.value, c.width), c.text) << c.value;
}

TEST_F(ScoreLabelTest, CountsOneStepPerFrameTowardANewTargetUpAndDown) {
    label->setTarget(3);
    // The repeated last entry checks that the value stays on the target once there.
    const char* up[] = {"   1", "   2", "   3", "   3"};
    for (const char* t : up) {
        frames(1);
        EXPECT_EQ(label->text(), t);
    }
    label->setTarget(1);
    frames(1);
    EXPECT_EQ(label->shown(), 2);
    frames(1);
    EXPECT_EQ(label->shown(), 1);
    frames(3);
    EXPECT_EQ(label->shown(), 1);
}

TEST_F(ScoreLabelTest, AFractionalStepTakesItsFramesAndSnapsOntoTheTarget) {
    // A coin's 5 points at 0.2 per frame: 25 frames; the last partial step snaps.
    label->step = 0.2;
    label->setTarget(5);
    frames(24);
    // After 24 steps of 0.2 the label shows about 4.8, still short of 5.
    EXPECT_LT(label->shown(), 5);
    EXPECT_TRUE(label->counting());
    frames(1);
    EXPECT_EQ(label->shown(), 5);
    EXPECT_FALSE(label->counting());

    label->step = 0.3;
    label->setTarget(4); // 1 down: 0.3, 0.3, 0.3, then 0.1 < one step snaps
    frames(3);
    // Three steps down from 5 leave 5 - 0.9 = 4.1.
    EXPECT_NEAR(label->shown(), 4.1, 1e-9);
    frames(1);
    EXPECT_EQ(label->shown(), 4);
}

TEST_F(ScoreLabelTest, PulsesOnlyWhileTheShownValueChanges) {
    auto scale = [&] {
        w.runFrame({});
        for (const DrawCmd& c : w.displayList().cmds)
            if (c.kind == DrawKind::Text) return std::pair{c.xscale, c.yscale};
        // With no text drawn this matches none of the expected scales, so the test fails.
        return std::pair{0.0, 0.0};
    };
    EXPECT_EQ(scale(), (std::pair{1.0, 1.0}));
    label->setTarget(10);
    auto [sx, sy] = scale();
    EXPECT_GT(sx, 1);
    EXPECT_EQ(sx, sy); // a plain pulse grows both ways together
    // One frame above, eight here and one below make ten steps, and the tenth reaches the target.
    for (int i = 0; i < 8; ++i)
        scale();
    EXPECT_EQ(scale(), (std::pair{1.0, 1.0})); // at 10: counting is over
    EXPECT_EQ(label->text(), "  10");
}

TEST_F(ScoreLabelTest, DrawsItsTextCentredInItsBoxAndLeavesTheDrawingStateAlone) {
    // Settings the label does not use itself, so that a leak in either direction shows: into its
    // text or out of its drawing.
    w.drawState().color = colors::red;
    w.drawState().halign = HAlign::Left;
    // Shown in full on the very next frame, where counting would have reached only 1.
    label->setValue(7);
    w.runFrame({});
    const DrawCmd* text = nullptr;
    for (const DrawCmd& c : w.displayList().cmds)
        if (c.kind == DrawKind::Text) text = &c;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "   7");
    // The centre of the box: 200 + 80 / 2 = 240 across and 10 + 40 / 2 = 30 down.
    EXPECT_EQ(text->x, 240);
    EXPECT_EQ(text->y, 30);
    EXPECT_EQ(text->color, colors::white);
    EXPECT_EQ(w.drawState().color, colors::red);
    EXPECT_EQ(w.drawState().halign, HAlign::Left);
}
