// The sprite list and the sprite-font list: what a line means and which lines are refused.
#include <gtest/gtest.h>

#include "atlas/font_list.hpp"
#include "atlas/sprite_list.hpp"
#include "common/line_words.hpp"
#include "common/tool_error.hpp"
#include "tools/temp_dir.hpp"

using namespace tools::atlas;
using tools_test::TempDir;

namespace {

TEST(LineWords, SplitsQuotesCommentsAndKeepsHashesInsideWords) {
    using V = std::vector<std::string>;
    // The expected lists stand in parentheses because the preprocessor would otherwise take the
    // commas inside the braces as separating macro arguments.
    EXPECT_EQ(tools::splitWords("  a  b\tc  "), (V{"a", "b", "c"}));
    // Quotes may open in the middle of a word. They are dropped, an escaped quote stays as a plain
    // one, and the spaces between them, the last one included, belong to the word.
    EXPECT_EQ(tools::splitWords("name chars=\"A B \\\"C\\\" \"  # a comment"),
              (V{"name", "chars=A B \"C\" "}));
    // A hash starts a comment only where a word would begin, so colours and note names can hold
    // one without quotes.
    EXPECT_EQ(tools::splitWords("fill=#ffcc00 C#5/8 # rest is comment"), (V{"fill=#ffcc00", "C#5/8"}));
    EXPECT_EQ(tools::splitWords("# only a comment"), V{});
    EXPECT_THROW(tools::splitWords("chars=\"open"), tools::ToolError);
}

TEST(SpriteList, ReadsSizesOriginsMasksAndVariables) {
    TempDir dir;
    auto file = dir.write("sprites.txt",
                          "# comment line\n"
                          "\n"
                          "spr_a  a.svg  1  size=24x20  origin=center  mask=2,3,22,18\n"
                          "spr_b  b/%d.svg  3  size=10x8  contact=box  # origin and mask left out\n"
                          "spr_c  c.svg  8  size=44x64  origin=5.5,7  mask=auto  $flame=1  $body=#e8483a\n");
    auto defs = parseSpriteList(file);
    ASSERT_EQ(defs.size(), 3u);

    EXPECT_EQ(defs[0].name, "spr_a");
    EXPECT_EQ(defs[0].width, 24);
    EXPECT_EQ(defs[0].height, 20);
    // center is half of each size: 24 / 2 = 12 and 20 / 2 = 10.
    EXPECT_DOUBLE_EQ(defs[0].originX, 12);
    EXPECT_DOUBLE_EQ(defs[0].originY, 10);
    EXPECT_EQ(defs[0].maskMode, MaskMode::Given);
    // The mask keeps the order of the list: left, top, right, bottom, with edges and not a width
    // and height.
    EXPECT_DOUBLE_EQ(defs[0].mask[1], 3);
    EXPECT_DOUBLE_EQ(defs[0].mask[2], 22);

    EXPECT_EQ(defs[1].frames, 3);
    // Without settings of its own, a sprite has its origin at the top left and a mask that reaches
    // to its full size, here 10 × 8.
    EXPECT_DOUBLE_EQ(defs[1].originX, 0);
    EXPECT_EQ(defs[1].maskMode, MaskMode::Full);
    EXPECT_DOUBLE_EQ(defs[1].mask[2], 10);
    EXPECT_DOUBLE_EQ(defs[1].mask[3], 8);
    // The frame number replaces %d as it is, with no offset. A path without %d serves every frame,
    // which lets one drawing be varied by its variables alone.
    EXPECT_EQ(framePath(defs[1], 2), "b/2.svg");
    EXPECT_EQ(framePath(defs[0], 2), "a.svg");

    EXPECT_EQ(defs[0].contact, ContactMode::Ink) << "contact follows the ink unless told";
    EXPECT_EQ(defs[1].contact, ContactMode::Box);

    EXPECT_EQ(defs[2].maskMode, MaskMode::Auto);
    EXPECT_DOUBLE_EQ(defs[2].originX, 5.5);
    // A $ setting is stored without the $, as a number where its value reads as one and as text
    // otherwise.
    EXPECT_DOUBLE_EQ(defs[2].vars.numbers.at("flame"), 1);
    EXPECT_EQ(defs[2].vars.texts.at("body"), "#e8483a");
    EXPECT_NE(defs[2].source.find(":5"), std::string::npos) << "source names the line: " << defs[2].source;
}

TEST(SpriteList, RefusesBadLinesNamingFileAndLine) {
    // Each case pairs a text with a part of the message it must bring. A mask of 1,1,1,3 has equal
    // left and right edges and so no area; in the last case the first line is good and the
    // repeated name on the second is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"spr_a a.svg 1", "needs"},
        {"spr_a a.svg 1 origin=1,1", "size=WxH is missing"},
        {"spr_a a.svg two size=4x4", "not a whole number"},
        {"spr_a a.svg 0 size=4x4", "frames must be"},
        {"spr_a a.svg 1 size=4by4", "size must be WxH"},
        {"spr_a a.svg 1 size=0x4", "out of range"},
        {"spr_a a.svg 1 size=4x4 mask=1,1,1,3", "is empty"},
        {"spr_a a.svg 1 size=4x4 mask=1,1,3", "mask must be"},
        {"spr_a a.svg 1 size=4x4 origin=1", "origin must be"},
        {"spr_a a.svg 1 size=4x4 colour=red", "unknown setting 'colour'"},
        {"spr_a a.svg 1 size=4x4 loose", "not key=value"},
        {"spr_a a.svg 1 size=4x4 contact=round", "contact must be ink, ink-in-mask or box"},
        {"spr_a a.svg 1 size=4x4 page=own load=later", "load must be first"},
        {"spr-a a.svg 1 size=4x4", "not a sprite name"},
        {"spr_a a.svg 1 size=4x4\nspr_a b.svg 1 size=4x4", "listed twice"},
    };
    for (const auto& [text, why] : cases) {
        TempDir dir;
        auto file = dir.write("sprites.txt", std::string("# header\n") + text + "\n");
        try {
            // An exception of another type is not caught below and fails the test, so bad input
            // has to end in a ToolError.
            parseSpriteList(file);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const tools::ToolError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(why), std::string::npos) << text << " -> " << msg;
            EXPECT_NE(msg.find("sprites.txt:"), std::string::npos) << "names the file and line: " << msg;
        }
    }
}

TEST(FontList, ReadsQuotedCharactersWithTheSpaceAndColours) {
    TempDir dir;
    auto file = dir.write(
        "fonts.txt", "spr_font  chars=\"AB? \"  height=34  outline=2  fill=#ffffff>#ffd96a  stroke=#6a3c10  "
                     "space=10\n"
                     "spr_small chars=\"01\" height=20 fill=#fff page=hud\n");
    auto fonts = parseFontList(file);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].chars, "AB? ");
    EXPECT_EQ(fonts[0].height, 34);
    EXPECT_DOUBLE_EQ(fonts[0].space, 10);
    // The fill runs from the colour before the > at the top to the one after it at the bottom;
    // green of the lower one is 0xd9, or 217 / 255.
    EXPECT_NEAR(fonts[0].fillBottom.g, 0xd9 / 255.0, 1e-9);
    EXPECT_NEAR(fonts[0].stroke.r, 0x6a / 255.0, 1e-9);
    EXPECT_EQ(fonts[0].face, "DejaVu Sans:bold");
    EXPECT_DOUBLE_EQ(fonts[1].fillTop.r, 1);
    EXPECT_DOUBLE_EQ(fonts[1].fillBottom.b, 1); // one colour fills flat
    // Without a space setting, the space is a third of the height: 20 / 3, about 6.67.
    EXPECT_NEAR(fonts[1].space, 20 / 3.0, 1e-9);
    EXPECT_EQ(fonts[0].pageGroup, "");
    EXPECT_EQ(fonts[1].pageGroup, "hud");
}

TEST(FontList, RefusesBadLines) {
    // The tab stands inside quotes, so it reaches the check on characters instead of splitting the
    // word. A colour of two hex digits is refused, while the three of #fff are accepted above.
    const std::pair<const char*, const char*> cases[] = {
        {"spr_f height=20", "chars"},
        {"spr_f chars=\"AB\"", "height"},
        {"spr_f chars=\"AB\" height=10 outline=4", "no room"},
        {"spr_f chars=\"AB\" height=20 fill=#12", "not a colour"},
        {"spr_f chars=\"AB\" height=20 weight=bold", "unknown setting"},
        {"spr_f chars=\"A\tB\" height=20", "printable ASCII"},
        {"spr_f chars=\"AB\" height=20 page=a/b", "group name"},
    };
    for (const auto& [text, why] : cases) {
        TempDir dir;
        auto file = dir.write("fonts.txt", std::string(text) + "\n");
        try {
            parseFontList(file);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const tools::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << text << " -> " << e.what();
        }
    }
}

} // namespace
