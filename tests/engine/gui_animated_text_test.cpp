// The animated text label: size and opacity swing back and forth between their bounds at their
// speed, alternate words in opposite phase, the pop-in, and switching the animation off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui_animated_text.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

class AnimatedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.start(room);
        label = &w.create<GuiAnimatedText>(160, 120);
        label->width = 80, label->height = 80;
        label->text = "Well done!";
        label->font = font.get();
        label->alternateWords = true;
        label->setSwings(0.8, 1.2, 0.03, 0.2, 1, 0.03);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            w.runFrame({});
    }
    std::unique_ptr<Font> font = Font::drawn(2, "DejaVu Sans", true, 24);
    World w;
    RoomDef room;
    GuiAnimatedText* label = nullptr;
};

} // namespace

TEST_F(AnimatedTextTest, SwingsBetweenItsBoundsAndAlternateWordsMoveOppositeWays) {
    double lo = 10, hi = 0, alo = 10, ahi = 0;
    frames(1);
    EXPECT_NEAR(label->wordScale(0), 1.03, 1e-12); // size starts at 1 going up
    EXPECT_NEAR(label->textAlpha(), 0.97, 1e-12);  // opacity starts at its top going down
    for (int f = 0; f < 200; ++f) {
        frames(1);
        const double s0 = label->wordScale(0), s1 = label->wordScale(1);
        EXPECT_NEAR(s0 + s1, 2.0, 1e-12);
        EXPECT_EQ(label->wordScale(2), s0);
        lo = std::min(lo, s0), hi = std::max(hi, s0);
        alo = std::min(alo, label->textAlpha()), ahi = std::max(ahi, label->textAlpha());
    }
    EXPECT_DOUBLE_EQ(lo, 0.8);
    EXPECT_DOUBLE_EQ(hi, 1.2);
    EXPECT_DOUBLE_EQ(alo, 0.2);
    EXPECT_DOUBLE_EQ(ahi, 1.0);
}

TEST_F(AnimatedTextTest, DrawsEachWordAboutItsOwnCentreAtItsOwnScale) {
    frames(5);
    int words = 0;
    double firstX = 0;
    for (const DrawCmd& c : w.displayList().cmds) {
        if (c.kind != DrawKind::Text) continue;
        EXPECT_DOUBLE_EQ(c.xscale, label->wordScale(words));
        EXPECT_DOUBLE_EQ(c.alpha, label->textAlpha());
        EXPECT_DOUBLE_EQ(c.y, 160); // the middle of the box
        if (words == 0)
            firstX = c.x;
        else
            EXPECT_GT(c.x, firstX);
        ++words;
    }
    EXPECT_EQ(words, 2);
}

TEST_F(AnimatedTextTest, PopsInFromNothingAndStandsStillWhenNotAnimated) {
    label->alternateWords = false;
    label->popInFrames = 10;
    label->setSwings(1, 1, 0, 1, 1, 0);
    EXPECT_EQ(label->wordScale(0), 0); // not yet stepped: it grows from nothing
    frames(1);
    const double early = label->wordScale(0);
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 1);
    frames(9);
    EXPECT_EQ(label->wordScale(0), 1);

    label->setSwings(0.8, 1.2, 0.03, 0.2, 1, 0.03);
    frames(3);
    label->animated = false;
    const double s = label->wordScale(0), a = label->textAlpha();
    frames(10);
    EXPECT_EQ(label->wordScale(0), s);
    EXPECT_EQ(label->textAlpha(), a);
}
