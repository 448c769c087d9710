// The text label: its text anchored in the box by its alignment, and its back filled only when
// asked, under the text.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui_label.hpp"
#include "engine/world.hpp"

using namespace engine;

// Places one label per alignment pair in a new world, draws a single frame and inspects the
// commands. The text position is the anchor, not the text's top-left corner, so it needs no font
// measurements: for a 200 by 40 box at (20, 500), the centre is (120, 520) and the bottom right is
// (220, 540).
TEST(Label, AnchorsItsTextInTheBoxByItsAlignmentAndFillsItsBackOnlyWhenAsked) {
    struct Case {
        HAlign h;
        VAlign v;
        bool fill;
        double ax, ay;
    } cases[] = {
        {HAlign::Left, VAlign::Top, false, 20, 500},
        {HAlign::Center, VAlign::Middle, true, 120, 520},
        {HAlign::Right, VAlign::Bottom, false, 220, 540},
    };
    const auto font = Font::drawn(1, "DejaVu Sans", false, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        World w;
        RoomDef room;
        room.place<GuiLabel>(20, 500, [&](GuiLabel& l) {
            l.width = 200, l.height = 40;
            l.text = "Art by someone";
            l.font = font.get();
            l.textColor = Color{64, 64, 64};
            l.halign = c.h, l.valign = c.v;
            l.fillBack = c.fill;
        });
        w.start(room);
        w.runFrame({});
        const auto& cmds = w.displayList().cmds;
        // An unfilled label draws its text and nothing else.
        ASSERT_EQ(cmds.size(), c.fill ? 2u : 1u);
        if (c.fill) {
            // The back comes first in the list so that the text lies over it.
            EXPECT_EQ(cmds[0].kind, DrawKind::Rect);
        }
        const DrawCmd& t = cmds.back();
        EXPECT_EQ(t.kind, DrawKind::Text);
        EXPECT_EQ(t.x, c.ax);
        EXPECT_EQ(t.y, c.ay);
        EXPECT_EQ(t.color, (Color{64, 64, 64}));
    }
}
