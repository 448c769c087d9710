// The browser's copy of the atlas: on-demand pages at half their pixels and their frames' places
// halved with them; shared pages and kept sprites' pages byte for byte as they were; sharp
// sprites whole on a page of their own, the page they left halved.
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

#include "atlas/atlas_halve.hpp"
#include "atlas/qoi.hpp"
#include "common/tool_error.hpp"
#include "tools/temp_dir.hpp"

using namespace tools::atlas;
using tools_test::TempDir;

namespace {

// Reads in binary mode so that no byte is translated, since pages are compared byte for byte.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three 8 × 6 pages: 0 shared, 1 and 2 on demand; page 2 holds the balloon. Each page holds one
// sprite whose frame is the 4 × 4 square at (2, 2), opaque white but for one clear pixel.
class HalvedAtlas : public ::testing::Test {
protected:
    // Writes the atlas that each test starts from. doc keeps the same index in memory, so a test
    // can change it and write it again before halving.
    void SetUp() override {
        doc = {{"scale", 2}, {"pages", {"atlas0.qoi", "atlas1.qoi", "atlas2.qoi"}}, {"onDemand", {1, 2}}};
        const char* names[] = {"spr_menu", "spr_cloud", "spr_balloon"};
        for (int p = 0; p < 3; ++p) {
            Image img(8, 6);
            // The clear pixel is the frame's top left corner, (2, 2) on the page, so a picture
            // that moved or was mixed with its neighbours can be told from one left whole.
            for (int y = 2; y < 6; ++y)
                for (int x = 2; x < 6; ++x)
                    img.px[img.index(x, y)] = x == 2 && y == 2 ? 0 : 0xffffffffu;
            const auto bytes = encodeQoi(img);
            // The stream is a temporary, so the page is written out and closed by the end of this
            // statement.
            std::ofstream(in.path() / doc["pages"][p].get<std::string>(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            // Sizes here are logical: at scale 2 a sprite of 2 × 2 is drawn from a frame of 4 × 4
            // pixels.
            doc["sprites"][names[p]] = {{"w", 2},
                                        {"h", 2},
                                        {"origin", {0, 0}},
                                        {"mask", {0, 0, 2, 2}},
                                        {"frames", {{{"page", p}, {"x", 2}, {"y", 2}, {"w", 4}, {"h", 4}}}}};
        }
        in.write("atlas.json", doc.dump());
    }
    // Reads the index that halveAtlas wrote, so it is useful only after that call.
    nlohmann::json written() const {
        std::ifstream f(out.path() / "atlas.json");
        return nlohmann::json::parse(f);
    }
    TempDir in, out;
    nlohmann::json doc;
};

TEST_F(HalvedAtlas, OnDemandPagesAreHalvedButSharedAndKeptOnesStayAsTheyAre) {
    // The third argument names the kept sprites. Keeping the balloon keeps all of page 2, and page
    // 0 is shared, so only page 1 is halved.
    const HalveSummary sum = halveAtlas(in.path(), out.path(), {"spr_balloon"});
    EXPECT_EQ(sum.pages, 3);
    EXPECT_EQ(sum.halved, 1);
    EXPECT_EQ(bytesOf(out.path() / "atlas0.qoi"), bytesOf(in.path() / "atlas0.qoi"));
    EXPECT_EQ(bytesOf(out.path() / "atlas2.qoi"), bytesOf(in.path() / "atlas2.qoi"));

    const Image half = decodeQoi(bytesOf(out.path() / "atlas1.qoi"));
    // 8 × 6 becomes 4 × 3, and the frame's corner moves from (2, 2) to (1, 1).
    ASSERT_EQ(half.w, 4);
    ASSERT_EQ(half.h, 3);
    EXPECT_EQ(half.px[half.index(0, 0)], 0u);
    // This pixel covers (2, 2) to (3, 3) of the old page, where one of the four is clear: 255 × 3
    // / 4 is 191.25, stored as 191. The shift leaves only the alpha.
    EXPECT_EQ(half.px[half.index(1, 1)] >> 24, 191u) << "three opaque pixels of four";
    EXPECT_EQ(half.px[half.index(2, 2)], 0xffffffffu);

    const nlohmann::json index = written();
    // Each page now has its own scale: 2 where the pixels stayed, 1 where they were halved. The
    // cloud's frame shrinks with its page while its logical size doesn't, so it is drawn as large
    // as before.
    EXPECT_EQ(index["pageScales"], nlohmann::json({2, 1, 2}));
    EXPECT_EQ(index["sprites"]["spr_cloud"]["frames"][0]["x"], 1);
    EXPECT_EQ(index["sprites"]["spr_cloud"]["frames"][0]["w"], 2);
    EXPECT_EQ(index["sprites"]["spr_balloon"]["frames"][0]["x"], 2);
    EXPECT_EQ(index["sprites"]["spr_cloud"]["w"], 2) << "logical sizes stay";
}

TEST_F(HalvedAtlas, SharpSpritesStayWholeOnTheirOwnPageAndThePageTheyLeftIsHalved) {
    // The fifth argument names the sharp sprites. The balloon moves to a new page 3 at scale 2,
    // and both old on-demand pages are halved.
    const HalveSummary sum = halveAtlas(in.path(), out.path(), {}, {}, {"spr_balloon"});
    EXPECT_EQ(sum.pages, 4);
    EXPECT_EQ(sum.halved, 2);
    EXPECT_EQ(sum.sharp, 1);
    const nlohmann::json index = written();
    EXPECT_EQ(index["pageScales"], nlohmann::json({2, 1, 1, 2}));
    // The new page must be listed as on demand too, like the page its sprite came from.
    EXPECT_EQ(index["onDemand"], nlohmann::json({1, 2, 3}));
    const auto& f = index["sprites"]["spr_balloon"]["frames"][0];
    ASSERT_EQ(f["page"], 3);
    EXPECT_EQ(f["w"], 4) << "whole";
    const Image sharp = decodeQoi(bytesOf(out.path() / "atlas3.qoi"));
    // The place on the new page is taken from the index, so the test doesn't depend on how
    // pictures are arranged there.
    const int x = f["x"], y = f["y"];
    EXPECT_EQ(sharp.px[sharp.index(x, y)], 0u);
    // The pixel beside the clear corner is still fully white. Halving would have mixed the two.
    EXPECT_EQ(sharp.px[sharp.index(x + 1, y)], 0xffffffffu);
    EXPECT_EQ(sharp.px[sharp.index(x + 3, y + 3)], 0xffffffffu);
    const Image left = decodeQoi(bytesOf(out.path() / "atlas2.qoi"));
    // The page left behind is still halved to a width of 4, not cut down to a single pixel, but
    // every pixel is clear.
    EXPECT_EQ(left.w, 4);
    EXPECT_TRUE(std::all_of(left.px.begin(), left.px.end(), [](std::uint32_t p) { return p == 0; }))
        << "the balloon's picture is gone from the page it left";
}

// Pages merged after halving: the merged page holds the halved pictures at the halved scale.
TEST_F(HalvedAtlas, PagesAreMergedAfterTheyAreHalved) {
    // The sixth argument is a list of groups, and the pages of each group's sprites become one
    // page. Pages 1 and 2 are halved first, so the new page 3 has scale 1.
    const HalveSummary sum = halveAtlas(in.path(), out.path(), {}, {}, {}, {{"spr_cloud", "spr_balloon"}});
    EXPECT_EQ(sum.merged, 1);
    const nlohmann::json index = written();
    EXPECT_EQ(index["pageScales"], nlohmann::json({2, 1, 1, 1}));
    const Image merged = decodeQoi(bytesOf(out.path() / "atlas3.qoi"));
    for (const char* s : {"spr_cloud", "spr_balloon"}) {
        const auto& f = index["sprites"][s]["frames"][0];
        EXPECT_EQ(f["page"], 3) << s;
        EXPECT_EQ(f["w"], 2) << s << ": halved";
        // Checks one pixel in from the corner, because the corner itself is the mixed one with
        // alpha 191.
        EXPECT_EQ(merged.px[merged.index(f["x"].get<int>() + 1, f["y"].get<int>() + 1)], 0xffffffffu) << s;
    }
    EXPECT_EQ(decodeQoi(bytesOf(out.path() / "atlas1.qoi")).w, 1) << "the pages merged are left empty";
}

// The first screen's sprites on a page read first of their own: all of them move to the first
// download's pages, and the page they leave is written empty and read first no longer.
TEST_F(HalvedAtlas, APageTheFirstScreenLeftEmptyIsNotReadFirst) {
    // SetUp has already written the index, so the change to doc must be written again to reach
    // halveAtlas.
    doc["readFirst"] = {1};
    in.write("atlas.json", doc.dump());
    // The fourth argument names the first screen's sprites. The cloud was alone on page 1, so
    // moving it to the new page 3 leaves page 1 with nothing to draw.
    const HalveSummary sum = halveAtlas(in.path(), out.path(), {}, {"spr_cloud"});
    EXPECT_EQ(sum.split, 1);
    const nlohmann::json index = written();
    EXPECT_EQ(index["readFirst"], nlohmann::json::array());
    EXPECT_EQ(index["sprites"]["spr_cloud"]["frames"][0]["page"], 3);
    const Image left = decodeQoi(bytesOf(out.path() / "atlas1.qoi"));
    // An emptied page is written as a single pixel, so the other pages keep their numbers and the
    // frames that name them stay right.
    EXPECT_EQ(left.w * left.h, 1);
    EXPECT_EQ(decodeQoi(bytesOf(out.path() / "atlas2.qoi")).w, 4) << "a page still drawn from is halved";
}

TEST_F(HalvedAtlas, RefusesWhatCannotBeHalvedExactly) {
    struct Case {
        std::function<void(nlohmann::json&)> change;
        const char* message;
    };
    // A frame at x = 3 would land on 1.5, an index with page scales has been through halving
    // before, and a page name must not lead out of the folder.
    const Case cases[] = {
        {[](nlohmann::json& d) { d["sprites"]["spr_cloud"]["frames"][0]["x"] = 3; }, "odd pixel"},
        {[](nlohmann::json& d) {
             d["pageScales"] = {2, 1, 2};
         },
         "halved already"},
        {[](nlohmann::json& d) { d["pages"][1] = "../atlas1.qoi"; }, "not a file name"},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh copy, so one fault doesn't carry over into the next.
        nlohmann::json d = doc;
        c.change(d);
        in.write("atlas.json", d.dump());
        try {
            halveAtlas(in.path(), out.path());
            // Reached only if nothing was thrown. It records the failure without ending the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const tools::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(halveAtlas(in.path(), out.path(), {"spr_none"}), tools::ToolError);
    // Puts the unchanged index back in place of the last case's, so the error expected next can
    // only come from the lists.
    in.write("atlas.json", doc.dump());
    try {
        // The cloud is named both for the first screen and as sharp. Each list would move it to a
        // different page, so the call must refuse.
        halveAtlas(in.path(), out.path(), {}, {"spr_cloud"}, {"spr_cloud"});
        ADD_FAILURE() << "no error for a sprite in both lists";
    } catch (const tools::ToolError& e) {
        EXPECT_NE(std::string(e.what()).find("both"), std::string::npos) << e.what();
    }
}

} // namespace
