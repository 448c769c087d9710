// The first screen's pictures on pages of their own: its frames point there with the same
// pixels; what only it drew is cleared from the shared page; pictures other sprites draw too, and
// on-demand pages, are left where they were. The sharp sprites' pictures on on-demand pages of
// their own, cleared from the on-demand pages they left.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "atlas/atlas_split.hpp"
#include "atlas/qoi.hpp"
#include "common/tool_error.hpp"

using namespace tools::atlas;

namespace {

nlohmann::json frame(int page, int x, int y) {
    return {{"page", page}, {"x", x}, {"y", y}, {"w", 2}, {"h", 2}};
}

// A 2 × 2 square of one colour at (x, y).
void paint(Image& img, int x, int y, std::uint32_t colour) {
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            img.px[img.index(x + dx, y + dy)] = colour;
}

std::uint32_t at(const std::vector<std::uint8_t>& page, int x, int y) {
    const Image img = decodeQoi(page);
    return img.px[img.index(x, y)];
}

TEST(SplitFirstScreen, CopiesTheFirstScreensPicturesAndClearsOnlyWhatNothingElseDraws) {
    // Page 0 shared: the title (only the first screen) at (0, 0), a button both draw at (4, 0), a
    // tile at (0, 4). Page 1 on demand: the coin counter (first screen) at (0, 0).
    Image shared(8, 8), onDemand(4, 4);
    paint(shared, 0, 0, 0xff0000ffu);
    paint(shared, 4, 0, 0xff00ff00u);
    paint(shared, 0, 4, 0xffff0000u);
    paint(onDemand, 0, 0, 0xff808080u);
    std::vector<std::vector<std::uint8_t>> pages{encodeQoi(shared), encodeQoi(onDemand)};
    const auto onDemandBytes = pages[1];
    nlohmann::json doc = {{"scale", 2}, {"pages", {"atlas0.qoi", "atlas1.qoi"}}, {"onDemand", {1}}};
    doc["sprites"]["spr_title"]["frames"] = {frame(0, 0, 0)};
    doc["sprites"]["spr_button"]["frames"] = {frame(0, 4, 0)};
    doc["sprites"]["spr_button_twin"]["frames"] = {frame(0, 4, 0)};
    doc["sprites"]["spr_tile"]["frames"] = {frame(0, 0, 4)};
    doc["sprites"]["spr_coins"]["frames"] = {frame(1, 0, 0)};

    ASSERT_EQ(splitFirstScreen(doc, pages, {"spr_title", "spr_button", "spr_coins"}), 1);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(doc["pages"][2], "atlas2.qoi");
    EXPECT_EQ(doc["onDemand"], nlohmann::json({1}));
    for (const auto& [name, colour] :
         {std::pair{"spr_title", 0xff0000ffu}, {"spr_button", 0xff00ff00u}, {"spr_coins", 0xff808080u}}) {
        const auto& f = doc["sprites"][name]["frames"][0];
        EXPECT_EQ(f["page"], 2) << name;
        EXPECT_EQ(at(pages[2], f["x"], f["y"]), colour) << name;
    }
    EXPECT_EQ(at(pages[0], 0, 0), 0u) << "only the first screen drew the title";
    EXPECT_EQ(at(pages[0], 4, 0), 0xff00ff00u) << "another sprite draws the button";
    EXPECT_EQ(doc["sprites"]["spr_button_twin"]["frames"][0], frame(0, 4, 0));
    EXPECT_EQ(doc["sprites"]["spr_tile"]["frames"][0], frame(0, 0, 4));
    EXPECT_EQ(at(pages[0], 0, 4), 0xffff0000u);
    EXPECT_EQ(pages[1], onDemandBytes);
}

TEST(SplitSharp, MovesThePicturesOntoAnOnDemandPageAndClearsWhatNothingElseDraws) {
    // Page 0 shared: the title. Page 1 on demand: the balloon at (0, 0), its crash (drawn by two
    // sprites, one of them not sharp) at (4, 0), a bird at (0, 4).
    Image shared(4, 4), run(8, 8);
    paint(shared, 0, 0, 0xff0000ffu);
    paint(run, 0, 0, 0xff00ff00u);
    paint(run, 4, 0, 0xff00ffffu);
    paint(run, 0, 4, 0xffff0000u);
    std::vector<std::vector<std::uint8_t>> pages{encodeQoi(shared), encodeQoi(run)};
    nlohmann::json doc = {{"scale", 2}, {"pages", {"atlas0.qoi", "atlas1.qoi"}}, {"onDemand", {1}}};
    doc["sprites"]["spr_title"]["frames"] = {frame(0, 0, 0)};
    doc["sprites"]["spr_balloon"]["frames"] = {frame(1, 0, 0), frame(1, 4, 0)};
    doc["sprites"]["spr_crash_twin"]["frames"] = {frame(1, 4, 0)};
    doc["sprites"]["spr_bird"]["frames"] = {frame(1, 0, 4)};

    const SplitPages split = splitSharp(doc, pages, {"spr_balloon"});
    EXPECT_EQ(split.first, 2);
    ASSERT_EQ(split.count, 1);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(doc["onDemand"], nlohmann::json({1, 2}))
        << "the new page comes with the run's, after the title";
    const auto& balloon = doc["sprites"]["spr_balloon"]["frames"];
    EXPECT_EQ(balloon[0]["page"], 2);
    EXPECT_EQ(at(pages[2], balloon[0]["x"], balloon[0]["y"]), 0xff00ff00u);
    EXPECT_EQ(at(pages[2], balloon[1]["x"], balloon[1]["y"]), 0xff00ffffu);
    EXPECT_EQ(at(pages[1], 0, 0), 0u) << "only the balloon drew it";
    EXPECT_EQ(at(pages[1], 4, 0), 0xff00ffffu) << "another sprite draws the crash";
    EXPECT_EQ(doc["sprites"]["spr_crash_twin"]["frames"][0], frame(1, 4, 0));
    EXPECT_EQ(at(pages[1], 0, 4), 0xffff0000u);

    EXPECT_THROW(splitSharp(doc, pages, {"spr_title"}), tools::ToolError) << "the first download's page";
    EXPECT_THROW(splitSharp(doc, pages, {"spr_gone"}), tools::ToolError);
}

TEST(SplitFirstScreen, NamesASpriteTheAtlasLacks) {
    std::vector<std::vector<std::uint8_t>> pages{encodeQoi(Image(4, 4))};
    nlohmann::json doc = {{"scale", 2}, {"pages", {"atlas0.qoi"}}, {"sprites", nlohmann::json::object()}};
    EXPECT_THROW(splitFirstScreen(doc, pages, {"spr_gone"}), tools::ToolError);
    EXPECT_EQ(splitFirstScreen(doc, pages, {}), 0);
}

} // namespace
