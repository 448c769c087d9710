// Drawing state carried between calls, "#" line breaks, measuring and wrapping.
#include <gtest/gtest.h>

#include "engine/draw.hpp"

using namespace engine;

namespace {

// A sprite font whose glyphs are 10 px wide (ink 2..12 in a 14 px frame), 20 px tall.
struct StripFont {
    StripFont() {
        strip.name = "strip";
        strip.width = 14, strip.height = 20;
        for (int i = 0; i < 4; ++i)
            strip.frames.push_back({0, 0, 0, 28, 40, 2, 12});
        strip.frames[3].visLeft = 0, strip.frames[3].visRight = 4; // the space is narrow
        font = Font::fromStrip(&strip, "ab# ");
    }
    SpriteInfo strip;
    std::unique_ptr<Font> font;
};

struct Fixture {
    DisplayList list;
    DrawState state;
    EstimatedFontMetrics metrics;
    Draw d{list, state, metrics};
};

} // namespace

TEST(Draw, StateCarriesFromOneCallToTheNext) {
    Fixture f;
    StripFont sf;
    f.d.setFont(sf.font.get());
    f.d.setColor(colors::yellow);
    f.d.setAlpha(0.5);
    f.d.text(0, 0, "a");
    f.d.rect(0, 0, 1, 1, false);
    // A new Draw over the same state (the next instance's draw event) keeps the colour.
    Draw again(f.list, f.state, f.metrics);
    again.text(0, 0, "b");
    ASSERT_EQ(f.list.cmds.size(), 3u);
    for (const auto& c : f.list.cmds) {
        EXPECT_EQ(c.color, colors::yellow);
        EXPECT_DOUBLE_EQ(c.alpha, 0.5);
    }
}

// A guard puts back the parts it was told to keep and leaves the others as the draw set them.
TEST(Draw, StateGuardPutsBackOnlyTheNamedParts) {
    StripFont sf;
    const Font* other = nullptr;
    struct Case {
        unsigned parts;
        bool color, alpha, font, align; // kept
    };
    for (const Case c : {Case{DrawStateGuard::kAll, true, true, true, true},
                         Case{DrawStateGuard::kColorAlpha, true, true, false, false},
                         Case{DrawStateGuard::kTextStyle, false, false, true, true},
                         Case{DrawStateGuard::kColor | DrawStateGuard::kFont, true, false, true, false}}) {
        Fixture f;
        f.d.setFont(sf.font.get());
        {
            const DrawStateGuard keep(f.d, c.parts);
            f.d.setColor(colors::red);
            f.d.setAlpha(0.25);
            f.d.setFont(other);
            f.d.setHalign(HAlign::Right);
            f.d.setValign(VAlign::Bottom);
        }
        EXPECT_EQ(f.d.color() == colors::white, c.color) << c.parts;
        EXPECT_EQ(f.d.alpha() == 1, c.alpha) << c.parts;
        EXPECT_EQ(f.d.font() == sf.font.get(), c.font) << c.parts;
        EXPECT_EQ(f.d.halign() == HAlign::Left && f.d.valign() == VAlign::Top, c.align) << c.parts;
    }
}

TEST(Draw, HashBreaksLinesAndIsNeverDrawn) {
    Fixture f;
    f.d.setFont(Font::drawn(0, "DejaVu Sans", false, 10).release());
    f.d.text(100, 50, "Fly through the fire rings,#avoid the top #or bottom parts.");
    ASSERT_EQ(f.list.cmds.size(), 3u);
    EXPECT_EQ(f.list.cmds[0].text, "Fly through the fire rings,");
    EXPECT_EQ(f.list.cmds[1].text, "avoid the top "); // the trailing space stays
    EXPECT_EQ(f.list.cmds[2].text, "or bottom parts.");
    EXPECT_DOUBLE_EQ(f.list.cmds[1].oy - f.list.cmds[0].oy, 12); // one line height (1.2 × 10)
    EXPECT_DOUBLE_EQ(f.d.textHeight("Fly through the fire rings,#avoid the top #or bottom parts."), 36);
    delete f.d.font();
}

TEST(Draw, SpriteFontMeasuresInkedWidthsAndAligns) {
    Fixture f;
    StripFont sf;
    f.d.setFont(sf.font.get());
    EXPECT_DOUBLE_EQ(f.d.textWidth("ab"), 20);
    EXPECT_DOUBLE_EQ(f.d.textWidth("a b"), 24);
    EXPECT_DOUBLE_EQ(f.d.textWidth("ab#a"), 20); // as wide as the widest line
    EXPECT_DOUBLE_EQ(f.d.textHeight("ab#a"), 40);
    EXPECT_DOUBLE_EQ(f.d.textWidth("azz"), 10); // characters the font lacks take no room

    // A strip without a space image still spaces words, by a third of its height.
    auto noSpace = Font::fromStrip(&sf.strip, "ab");
    f.d.setFont(noSpace.get());
    EXPECT_NEAR(f.d.textWidth("a b"), 20 + 20.0 / 3, 1e-9);
    f.d.setFont(sf.font.get());

    f.d.setHalign(HAlign::Center);
    f.d.setValign(VAlign::Middle);
    f.d.text(100, 100, "ab#a");
    ASSERT_EQ(f.list.cmds.size(), 2u);
    EXPECT_DOUBLE_EQ(f.list.cmds[0].ox, -10);
    EXPECT_DOUBLE_EQ(f.list.cmds[0].oy, -20);
    EXPECT_DOUBLE_EQ(f.list.cmds[1].ox, -5);
    EXPECT_DOUBLE_EQ(f.list.cmds[1].oy, 0);
}

TEST(Draw, WrapsWordsToAWidth) {
    EstimatedFontMetrics m;
    auto font = Font::drawn(0, "DejaVu Sans", false, 10); // 5.5 px per character
    TextMeasure tm(m);
    auto lines = tm.wrap(font.get(), "one two three#four", 40);
    EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three", "four"}));
}
