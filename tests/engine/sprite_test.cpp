// The atlas index: every number it holds is checked before the game uses it.
#include "engine/sprite.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// One sprite of one frame on the first of two pages; `frame` and `sprite` (JSON members) replace
// the frame's and the sprite's fields of the same names.
std::string atlasWith(const std::string& frame, const std::string& sprite = "") {
    // Puts a comma before a member only when there is one, so an empty argument adds nothing and
    // the JSON stays well formed.
    const auto more = [](const std::string& m) { return m.empty() ? m : ", " + m; };
    // An overriding member is appended after the default of the same name, so the text can hold a
    // key twice. The cases below need the parser to take the later one: with "w": -1 the frame
    // holds w 20 first and then w -1.
    return R"({"scale": 2, "pages": ["a.qoi", "b.qoi"], "onDemand": [1], "sprites": {"spr_x": {)"
           R"("w": 10, "h": 20, "origin": [5, 10], "mask": [0, 0, 10, 20], "frames": [{)"
           R"("page": 0, "x": 2, "y": 2, "w": 20, "h": 40)" +
           more(frame) + "}]" + more(sprite) + "}}}";
}

TEST(SpriteAtlas, ReadsAGoodIndex) {
    std::string error;
    const auto atlas = engine::SpriteAtlas::parse(atlasWith(R"("ox": 1, "vis": [1, 9])"), "data", error);
    ASSERT_TRUE(atlas) << error;
    const engine::Sprite s = atlas->find("spr_x");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames.at(0).w, 20);
    EXPECT_DOUBLE_EQ(s->frames.at(0).ox, 1);
    EXPECT_DOUBLE_EQ(s->frames.at(0).visRight, 9);
    EXPECT_TRUE(atlas->onDemand(1));
    // The page's file name comes back joined to the directory that was given to parse.
    EXPECT_EQ(atlas->pages().at(1), std::filesystem::path("data") / "b.qoi");
    EXPECT_EQ(atlas->pageScale(1), 2) << "a page without a scale of its own is at the atlas's";
}

TEST(SpriteAtlas, SomeOnDemandPagesMayBeReadFirst) {
    std::string text = atlasWith("");
    // Position 1 is just after the opening brace, so the new member goes first and its trailing
    // comma separates it from "scale".
    text.insert(1, R"("readFirst": [1], )");
    std::string error;
    const auto atlas = engine::SpriteAtlas::parse(text, "data", error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_TRUE(atlas->readFirst(1));
    EXPECT_FALSE(atlas->readFirst(0));
    EXPECT_FALSE(atlas->readFirst(2)) << "there is no page 2";
}

TEST(SpriteAtlas, PagesMayHaveScalesOfTheirOwn) {
    std::string text = atlasWith("");
    text.insert(1, R"("pageScales": [2, 1], )");
    std::string error;
    const auto atlas = engine::SpriteAtlas::parse(text, "data", error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->pageScale(0), 2);
    // The atlas's scale is 2, so a 1 here can come only from the page's own entry.
    EXPECT_EQ(atlas->pageScale(1), 1);
}

TEST(SpriteAtlas, RefusesNumbersOutOfRangeNamingTheEntry) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The bounds in the messages depend on the rest of the text. With x at 16380 the width may be
    // 4 at most, since x + w may reach 16384, so the default 20 is refused. Page 2 is refused
    // because two pages allow 0 to 1; a single page allows 0 to 0.
    const Case cases[] = {
        {atlasWith("", R"("w": 6.7e40)"), "sprite 'spr_x': w is 6.7e+40"},
        {atlasWith(R"("x": 1e300)"), "sprite 'spr_x', frame 0: x is 1e+300"},
        {atlasWith(R"("w": -1)"), "frame 0: w is -1"},
        {atlasWith(R"("x": 16380)"), "frame 0: w is 20, not a number from 0 to 4"},
        {atlasWith(R"("y": 2.5)"), "frame 0: y is 2.5, not a whole number"},
        {atlasWith(R"("page": 2)"), "frame 0: page is 2, not a number from 0 to 1"},
        {atlasWith(R"("tw": "wide")"), "frame 0: tw is \"wide\""},
        {atlasWith(R"("vis": [1])"), "frame 0: vis is not a list of 2 numbers"},
        {atlasWith("", R"("origin": [-1e20, 0])"), "origin[0] is -1e+20"},
        {R"({"scale": 0, "pages": [], "sprites": {}})", "the atlas: scale is 0"},
        {R"({"pages": ["a.qoi"], "onDemand": [3e9], "sprites": {}})", "onDemand: page is 3e+09"},
        {R"({"pages": ["a.qoi"], "readFirst": [1], "sprites": {}})",
         "readFirst: page is 1, not a number from 0 to 0"},
        {R"({"pages": ["a.qoi"], "readFirst": 0, "sprites": {}})", "readFirst is not a list of pages"},
        {R"({"pages": [7], "sprites": {}})", "page 7 is not a file name"},
        {R"({"pages": ["a.qoi"], "pageScales": [2, 1], "sprites": {}})", "pageScales is not a list of 1"},
        {R"({"pages": ["a.qoi"], "pageScales": [0], "sprites": {}})", "pageScales[0] is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared inside the loop, so a message left by an earlier case can't satisfy this one.
        std::string error;
        EXPECT_FALSE(engine::SpriteAtlas::parse(c.text, "data", error));
        // A search backwards from position 0 can match only at the start, so 0 means the message
        // begins with the file's name.
        EXPECT_EQ(error.rfind("atlas.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
