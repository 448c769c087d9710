// The text table, the font strings, font selection and outlined text.
#include <gtest/gtest.h>

#include <string>

#include "engine/draw.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

using namespace game;

namespace {

// Records drawing as a list of commands, so tests can check text, place and colour without a
// screen. The list, state and metrics are declared before d because members are initialised in the
// order they are declared, and d is built from them.
struct DrawFixture {
    engine::DisplayList list;
    engine::DrawState state;
    engine::EstimatedFontMetrics metrics;
    engine::Draw d{list, state, metrics};
    std::unique_ptr<engine::Font> font = engine::Font::drawn(0, "DejaVu Sans", false, 10);
    // Draw gets a bare pointer while the fixture owns the font, so the font must not be replaced
    // while d still uses it.
    DrawFixture() { d.setFont(font.get()); }
};

} // namespace

// The language argument is accepted but has no effect: for every id the answer is the English
// column, even when Chinese is asked for.
TEST(Texts, LanguageNeverChoosesTheColumn) {
    const GlobalState g;
    EXPECT_EQ(sGetText(g.Chinese, 3), "SHOP");
    EXPECT_EQ(sGetText(g.English, 3), "SHOP");
    for (int id = 0; id < kTextCount; ++id)
        EXPECT_EQ(sGetText(g.Chinese, id), textEntry(id).english) << id;
}

TEST(Texts, EveryIdFrom0To49HasBothColumnsAndNoOtherIdExists) {
    for (int id = 0; id < kTextCount; ++id) {
        EXPECT_FALSE(textEntry(id).english.empty()) << id;
        EXPECT_FALSE(textEntry(id).chinese.empty()) << id;
    }
    // One id below the table, the first one past it and one far beyond. Each gives empty text in
    // both columns instead of an error, so callers need no range check.
    for (int id : {-1, 50, 1000}) {
        EXPECT_EQ(sGetText(0, id), "") << id;
        EXPECT_TRUE(textEntry(id).chinese.empty()) << id;
    }
}

TEST(Texts, EntriesOthersRelyOnWordForWord) {
    struct Case {
        int id;
        std::string_view english, chinese;
    };
    // The '#' signs and the spaces beside them belong to the text. A '#' breaks the line when
    // drawn, so losing one changes the layout and not only the wording.
    const Case cases[] = {
        {0, "Saved!", "已保存!"},
        {6, "Unlock Outer#Space Level", "解锁外层＃空间层次"},
        {9, "Tap & HOLD#to go down", "点击 & 按住#向下"},
        {13, "DESERT#TOWN", "沙漠#城镇"},
        {17, "Continue playing in endless mode.#Try to beat your highscore!",
         "继续在无尽模式下播放.# 尝试击败你的最高得分!"},
        {20, "Fly through the fire rings,#avoid the top #or bottom parts.",
         "飞越火线圈,#避免顶部底部 #或底部部分."},
        {21, "GET READY!!", "准备!!"},
        {44, "Don't touch me!", "不要碰我!"},
        {48, "Select a Level", "级别"},
        {49, "ARENA", "竞技场"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textEntry(c.id).english, c.english) << c.id;
        EXPECT_EQ(textEntry(c.id).chinese, c.chinese) << c.id;
    }
    // Two entries with the same words, each kept for its own users.
    EXPECT_EQ(textEntry(29).english, textEntry(38).english);
    EXPECT_EQ(textEntry(29).chinese, textEntry(38).chinese);
}

TEST(Texts, HashBreaksLinesWhenDrawnAndMeasured) {
    DrawFixture f;
    f.d.text(0, 0, sGetText(0, 20));
    // Text 20 holds two '#' signs, which makes three lines, and each line is a drawing command of
    // its own.
    ASSERT_EQ(f.list.cmds.size(), 3u);
    EXPECT_EQ(f.list.cmds[0].text, "Fly through the fire rings,");
    // The space before the second '#' is kept: only the sign itself is taken out.
    EXPECT_EQ(f.list.cmds[1].text, "avoid the top ");
    EXPECT_EQ(f.list.cmds[2].text, "or bottom parts.");
    // Height is the number of lines times the height of one: three for text 20, and two for text 9
    // with its single '#'.
    EXPECT_DOUBLE_EQ(f.d.textHeight(sGetText(0, 20)), 3 * f.d.textHeight("x"));
    EXPECT_DOUBLE_EQ(f.d.textHeight(sGetText(0, 9)), 2 * f.d.textHeight("x"));
    // Chinese text 6's full-width sign is no line break.
    EXPECT_DOUBLE_EQ(f.d.textHeight(textEntry(6).chinese), f.d.textHeight("x"));
}

TEST(Fonts, CharacterStringsOfTheSpriteFonts) {
    // Ten digits and a second '0' at the end, one character for each of the strip's 11 images.
    EXPECT_EQ(kScoreFontChars.size(), 11u);
    EXPECT_EQ(kScoreFontChars.front(), '0');
    EXPECT_EQ(kScoreFontChars.back(), '0');
    // 26 capitals, 10 digits, 26 small letters, 5 punctuation marks and the space make 68; the
    // small font has no space and so 67.
    EXPECT_EQ(kGameFontChars.size(), 68u);
    EXPECT_EQ(kGameFontChars.back(), ' ');
    EXPECT_EQ(kGameSmallFontChars.size(), 67u);
    // The two strings differ only in the last space, so a character they share has the same frame
    // number in both fonts.
    EXPECT_EQ(std::string(kGameSmallFontChars) + " ", kGameFontChars);
    EXPECT_EQ(kGameSmallFontChars.substr(0, 36), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(kGameSmallFontChars.substr(36), "abcdefghijklmnopqrstuvwxyz.,:!?");
}

TEST(Fonts, SpriteFontsAreBuiltFromTheirStrips) {
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    // Makes a strip with the given number of images. A font pairs the n-th character of its string
    // with the n-th image, so the counts below match the string lengths checked above.
    const auto strip = [&](std::string name, std::size_t frames) {
        engine::SpriteInfo s;
        s.name = std::move(name);
        s.width = 20, s.height = 30;
        for (std::size_t i = 0; i < frames; ++i)
            s.frames.push_back({0, 0, 0, 40, 60, 1, 1 + double(i % 7)});
        atlas->add(std::move(s));
    };
    strip("spr_font_score", 11);
    strip("spr_font_game", 68);
    strip("spr_font_game_small", 67);
    Game game({std::filesystem::temp_directory_path() / "ovra-fonts-unused"});
    // The atlas must be set before the fonts are built, because they are made from its strips.
    game.setAtlas(atlas);
    game.buildSpriteFonts();
    const GlobalState& g = game.state();
    // The test stops here if a font is missing, since the lines below follow these pointers.
    ASSERT_TRUE(g.fontScore && g.fontGame && g.fontGameSmall);
    EXPECT_EQ(g.fontScore->glyphFrame('0'), 0); // the second zero is a spare image
    EXPECT_EQ(g.fontScore->glyphFrame('9'), 9);
    // The space is the last of 68 characters, so its frame is 67. The small 'a' comes after 26
    // capitals and 10 digits, so its frame is 36.
    EXPECT_EQ(g.fontGame->glyphFrame(' '), 67);
    EXPECT_EQ(g.fontGame->glyphFrame('a'), 36);
    EXPECT_EQ(g.fontGameSmall->glyphFrame('?'), 66);
    // A character the font lacks gives -1, which is no frame number.
    EXPECT_EQ(g.fontGameSmall->glyphFrame(' '), -1);
    EXPECT_EQ(g.fontGame->strip()->name, "spr_font_game");

    // g refers to the game's own state, so the three pointers read as null straight after the
    // release.
    game.releaseSpriteFonts();
    EXPECT_EQ(g.fontScore, nullptr);
    EXPECT_EQ(g.fontGame, nullptr);
    EXPECT_EQ(g.fontGameSmall, nullptr);
}

TEST(Fonts, DrawnFontsByNumber) {
    Game game({std::filesystem::temp_directory_path() / "ovra-fonts-unused"});
    for (int n : {0, 1, 2, 4, 5}) {
        const engine::Font* f = game.fonts().drawn(n);
        ASSERT_NE(f, nullptr) << n;
        EXPECT_FALSE(f->isSprite());
        EXPECT_EQ(f->number(), n);
        EXPECT_TRUE(f->family().starts_with("DejaVu Sans"));
        // Choosing by number must put the very same font object into the drawing state that
        // drawn(n) returns, not a copy.
        sSetFont(game, n);
        EXPECT_EQ(game.drawState().font, f);
    }
    // There is no font 3: the current font stays.
    sSetFont(game, 3);
    // Font 5 was the last one set in the loop, so it is the one that stays.
    EXPECT_EQ(game.drawState().font, game.fonts().drawn(5));
    // A null pointer is a request of its own: it clears the current font, while an unknown number
    // changes nothing.
    sSetFont(game, nullptr);
    EXPECT_EQ(game.drawState().font, nullptr);
}

TEST(Fonts, OutlinedTextDrawsFourNeighboursThenTheTextAndLeavesWhite) {
    DrawFixture f;
    // Red is set first to show that the call leaves white behind and doesn't put the caller's
    // colour back.
    f.d.setColor(engine::colors::red);
    draw_text_outlined(f.d, 50, 45, "Level 45%", engine::colors::yellow, engine::colors::black);
    ASSERT_EQ(f.list.cmds.size(), 5u);
    // Left, right, above and below by one pixel, then the text in its own place. The text must
    // come last to lie on top of its outline.
    const double expected[5][2] = {{49, 45}, {51, 45}, {50, 44}, {50, 46}, {50, 45}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(f.list.cmds[i].x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(f.list.cmds[i].y, expected[i][1]) << i;
        EXPECT_EQ(f.list.cmds[i].color, i < 4 ? engine::colors::black : engine::colors::yellow) << i;
    }
    EXPECT_EQ(f.d.color(), engine::colors::white);
    // Draws once more, so the white is seen in a recorded command and not only in what color()
    // reports.
    f.d.text(0, 0, "next");
    EXPECT_EQ(f.list.cmds.back().color, engine::colors::white);
}
