// Display lists as plain data: texts live in the list's own store and survive whatever is added
// after them, a copy owns its texts, pictures are found by their command, and a command drawn at
// a moment between two steps stands back along its step's motion.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display_list.hpp"
#include "engine/draw.hpp"

using namespace engine;

namespace {

struct Lists : ::testing::Test {
    DisplayList list;
    DrawState state;
    EstimatedFontMetrics metrics;
    std::unique_ptr<Font> font = Font::drawn(0, "DejaVu Sans", false, 16);
    Draw draw() {
        Draw d(list, state, metrics);
        d.setFont(font.get());
        return d;
    }
};

TEST_F(Lists, TextsOutliveEverythingAddedAfterThemAndACopyOwnsItsOwn) {
    Draw d = draw();
    const std::string longLine(6000, 'x'); // longer than a block of the store
    for (int i = 0; i < 2000; ++i)
        d.text(0, i, i == 1000 ? longLine : "line " + std::to_string(i));
    ASSERT_EQ(list.cmds.size(), 2000u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(list.cmds[static_cast<std::size_t>(i)].text,
                  i == 1000 ? longLine : "line " + std::to_string(i));

    const DisplayList copy = list;
    list.clear();
    draw().text(0, 0, "something else entirely");
    EXPECT_EQ(copy.cmds[7].text, "line 7");
    EXPECT_EQ(copy.cmds[1000].text, longLine);
    EXPECT_TRUE(copy.drawsLike(copy));
    EXPECT_FALSE(copy.drawsLike(list));
}

TEST_F(Lists, APictureIsFoundByItsCommandOnly) {
    auto captured = std::make_shared<DisplayList>();
    Draw d = draw();
    d.rect(0, 0, 10, 10, false);
    d.picture(captured, 0, 0, 4, 1);
    EXPECT_EQ(list.pictureOf(list.cmds[0]), nullptr);
    EXPECT_EQ(list.pictureOf(list.cmds[1]), captured.get());
    // Alike only with the same picture: another captured frame, however similar, draws otherwise.
    DisplayList other = list;
    EXPECT_TRUE(other.drawsLike(list));
    other.pictures[0] = std::make_shared<DisplayList>();
    EXPECT_FALSE(other.drawsLike(list));
}

TEST_F(Lists, CommandsCarryTheMotionSetAndStandBackAlongIt) {
    Draw d = draw();
    d.setMotion(8, -4);
    d.line(10, 20, 30, 40);
    d.setMotion(0, 0);
    d.rect(0, 0, 5, 5, false);
    EXPECT_TRUE(list.moves());
    const DrawCmd& line = list.cmds[0];
    const DrawCmd quarter = atMoment(line, 0.25);
    EXPECT_DOUBLE_EQ(quarter.x, 10 - 6);
    EXPECT_DOUBLE_EQ(quarter.y, 20 + 3);
    EXPECT_DOUBLE_EQ(quarter.x2, 30 - 6);
    EXPECT_DOUBLE_EQ(quarter.y2, 40 + 3);
    EXPECT_EQ(atMoment(line, 1).x, 10);
    EXPECT_EQ(atMoment(list.cmds[1], 0).x, 0) << "what did not move stays";
    list.cmds.erase(list.cmds.begin());
    EXPECT_FALSE(list.moves());
}

} // namespace
