// Packing, rasterising and the whole atlas build on small sources.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

#include "atlas/atlas_build.hpp"
#include "atlas/font_list.hpp"
#include "atlas/glyph_strip.hpp"
#include "atlas/image.hpp"
#include "atlas/shelf_packer.hpp"
#include "atlas/svg_raster.hpp"
#include "common/tool_error.hpp"
#include "engine/contact_mask.hpp"
#include "tools/temp_dir.hpp"

using namespace tools::atlas;
using tools_test::TempDir;

namespace {

// Tests the atlas tool from its parts up to whole builds. Shelf packing, ink measuring and SVG
// rasterising are called directly; the AtlasBuild fixture then writes small SVG sources into a
// temporary directory, runs buildAtlas and checks the parsed atlas.json. The packing tests check
// the rules of a valid result and not exact positions. Sources must be written before build is
// called, since build adds only the lists. List sizes, frame offsets and visible columns are in
// logical pixels, while a frame's w and h count stored pixels, two to each logical one.
bool overlaps(const PackPlace& a, const PackSize& as, const PackPlace& b, const PackSize& bs, int pad) {
    if (a.page != b.page) return false;
    // The comparisons are strict, so items exactly pad apart pass. With pad 2, an item at x = 2
    // that is 8 wide ends at 10, and its neighbour may start at 12, since 12 < 10 + 2 is false.
    return a.x < b.x + bs.w + pad && b.x < a.x + as.w + pad && a.y < b.y + bs.h + pad &&
           b.y < a.y + as.h + pad;
}

// Checks a result against its input: one place per item in input order, on a page that exists,
// with at least pad clear pixels to the page edges and between items.
void expectValidPacking(const std::vector<PackSize>& items, const PackResult& r, int maxW, int maxH,
                        int pad) {
    // Guards the indexing by item below. A fatal check in a helper returns from the helper only,
    // not from the test that called it.
    ASSERT_EQ(r.places.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& p = r.places[i];
        ASSERT_LT(p.page, static_cast<int>(r.pageSizes.size()));
        const auto& page = r.pageSizes[static_cast<std::size_t>(p.page)];
        EXPECT_GE(p.x, pad);
        EXPECT_GE(p.y, pad);
        EXPECT_LE(p.x + items[i].w + pad, page.w) << "item " << i;
        EXPECT_LE(p.y + items[i].h + pad, page.h) << "item " << i;
        EXPECT_LE(page.w, maxW);
        EXPECT_LE(page.h, maxH);
        // Overlap is symmetric, so each pair is compared once.
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(overlaps(p, items[i], r.places[j], items[j], pad)) << "items " << i << " and " << j;
    }
}

TEST(ShelfPacker, PlacesEveryItemApartWithPadding) {
    std::vector<PackSize> items;
    // 37 shares no factor with 90, nor 53 with 70, so the sizes scatter within 8 to 97 by 6 to 75
    // while staying the same on each run.
    for (int i = 0; i < 60; ++i)
        items.push_back({8 + (i * 37) % 90, 6 + (i * 53) % 70});
    items.push_back({960, 1200}); // a background
    auto r = shelfPack(items, 8192, 8192, 2);
    expectValidPacking(items, r, 8192, 8192, 2);
    EXPECT_EQ(r.pageSizes.size(), 1u);
    // Packing the same input again has to give the same places, or unchanged sources would produce
    // a different atlas.
    auto again = shelfPack(items, 8192, 8192, 2);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(again.places[i].x, r.places[i].x);
        EXPECT_EQ(again.places[i].y, r.places[i].y);
    }
}

TEST(ShelfPacker, StartsANewPageWhenOneIsFull) {
    // Two items and their gaps take 2 + 100 + 2 + 100 + 2 = 206 of the 256 pixels, and a third
    // would need 308. A page therefore holds four, and nine items need three pages.
    std::vector<PackSize> items(9, PackSize{100, 100});
    auto r = shelfPack(items, 256, 256, 2); // two 100 px rows of two fit a 256 px page
    expectValidPacking(items, r, 256, 256, 2);
    EXPECT_EQ(r.pageSizes.size(), 3u);
    // 300 is wider than the widest page allowed, so a new page cannot help and the item is
    // refused.
    EXPECT_THROW(shelfPack({{300, 10}}, 256, 256, 2), tools::ToolError);
}

TEST(ShelfPacker, ChoosesTheRowWidthThatWastesLeast) {
    // Column pieces: sixteen tall frames and sixteen shorter ones. A row as wide as sixteen of
    // them fills both shelves; a page as wide as allowed would leave the short ones under a
    // tall row's height.
    std::vector<PackSize> items(16, PackSize{72, 1000});
    // With padding, sixteen pieces are 16 * 74 + 2 = 1186 wide and the two shelves 1002 + 682 + 2
    // = 1686 high. All 32 in one row would also fit the limit, at 2370 by 1004, but leave 320
    // unused rows above or below the shorter half.
    items.insert(items.end(), 16, PackSize{72, 680});
    auto r = shelfPack(items, 4096, 4096, 2);
    expectValidPacking(items, r, 4096, 4096, 2);
    ASSERT_EQ(r.pageSizes.size(), 1u);
    double padded = 0;
    for (const auto& it : items)
        padded += (it.w + 2.0) * (it.h + 2.0);
    // The padded area is the least a packing can need. Two shelves exceed it by well under one
    // percent, a single row by about 19, so the 5 percent limit tells the two apart.
    EXPECT_LT(static_cast<double>(r.pageSizes[0].w) * r.pageSizes[0].h, 1.05 * padded);
}

TEST(InkColumns, WidenPartlyCoveredPixelsToWholeLogicalColumns) {
    Image img(20, 10); // scale 2: 10 x 5 logical
    // A clear image gives an empty range at 0, not an inverted one.
    EXPECT_EQ(inkColumns(img, 2), (std::pair<int, int>{0, 0}));
    EXPECT_TRUE(inkBox(img, 2).empty());
    // Stored pixel 5 lies in logical column 5 / 2 = 2 and row 3 in 3 / 2 = 1. An alpha of 1 out of
    // 255 already counts as ink.
    img.px[img.index(5, 3)] = 0x01000000;  // faint alpha in logical column 2, row 1
    img.px[img.index(12, 8)] = 0xff000000; // logical column 6, row 4
    // Ends are exclusive: ink in columns 2 to 6 gives {2, 7}, and rows 1 to 4 give top 1 and
    // bottom 5.
    EXPECT_EQ(inkColumns(img, 2), (std::pair<int, int>{2, 7}));
    InkBox b = inkBox(img, 2);
    EXPECT_EQ(b.top, 1);
    EXPECT_EQ(b.bottom, 5);
}

// Wraps body in an SVG whose viewBox equals its size, so one unit in the shapes below is one
// logical pixel of the frame.
std::string rectSvg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" +
           body + "</svg>";
}

TEST(SvgRaster, DrawsAtTheRequestedScaleAndRefusesBrokenOrMisshapenSvg) {
    Image img = rasteriseSvg(
        rectSvg(10, 10, "<rect x=\"3\" y=\"2\" width=\"4\" height=\"5\" fill=\"#fff\"/>"), "test", 30, 30);
    EXPECT_EQ(img.w, 30);
    // 30 pixels for 10 units is scale 3. The rectangle from 3 to 7 fills stored columns 9 to 20,
    // which are whole logical columns, so no edge is widened.
    EXPECT_EQ(inkColumns(img, 3), (std::pair<int, int>{3, 7}));
    // Pixel (15, 10) is about unit (5, 3.3), inside the rectangle; (5, 5) is about (1.7, 1.7),
    // outside it.
    EXPECT_EQ(img.alpha(15, 10), 255);
    EXPECT_EQ(img.alpha(5, 5), 0);

    try {
        rasteriseSvg("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", "spr_x frame 0", 10, 10);
        FAIL() << "accepted broken XML";
    } catch (const tools::ToolError& e) {
        // The label passed in has to turn up in the message, so that the person building can tell
        // which sprite and frame is broken.
        EXPECT_NE(std::string(e.what()).find("spr_x frame 0"), std::string::npos) << e.what();
    }
    // A 10 x 20 drawing would have to be stretched to fill a 10 x 10 frame.
    EXPECT_THROW(rasteriseSvg(rectSvg(10, 20, ""), "tall", 10, 10), tools::ToolError);
}

// Runs whole builds inside a temporary directory. GoogleTest makes a new fixture object for each
// test, so each gets its own TempDir.
class AtlasBuild : public ::testing::Test {
protected:
    TempDir dir;
    // Writes the lists beside the sources, because the paths in a list are relative to the list,
    // then builds and returns the parsed index. An empty fontList leaves that option unset. A
    // ToolError from the build passes through, which the failure tests rely on.
    nlohmann::json build(const std::string& spriteList, const std::string& fontList = "") {
        AtlasOptions opt;
        opt.spriteList = dir.write("src/sprites.txt", spriteList);
        if (!fontList.empty()) opt.fontList = dir.write("src/fonts.txt", fontList);
        opt.outDir = (dir.path() / "out").string();
        opt.jobs = 2;
        buildAtlas(opt);
        std::ifstream in(dir.path() / "out" / "atlas.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(AtlasBuild, ExpandsTemplatesPerFrameAndIndexesEveryFrame) {
    // A 4 px wide bar that moves 5 px right each frame.
    dir.write("src/bar.svg",
              rectSvg(30, 10, "<rect x=\"${2 + 5*f}\" y=\"1\" width=\"4\" height=\"8\" fill=\"${c}\"/>"));
    // The list's %d stands for the frame number, so frame 0 comes from this file and frame 1 from
    // the next.
    dir.write("src/still/0.svg", rectSvg(8, 8, "<rect x=\"1\" y=\"1\" width=\"6\" height=\"6\"/>"));
    dir.write("src/still/1.svg", rectSvg(8, 8, "<rect x=\"2\" y=\"2\" width=\"4\" height=\"4\"/>"));
    // $c=#ff0000 sets the variable that the template reads as ${c}. origin=center becomes half the
    // size, 15 of 30.
    auto doc = build("spr_bar bar.svg 3 size=30x10 origin=center mask=auto $c=#ff0000\n"
                     "spr_dot still/%d.svg 2 size=8x8 origin=4,4 mask=1,1,7,7\n");
    EXPECT_EQ(doc["scale"], 2);
    ASSERT_EQ(doc["pages"].size(), 1u);
    EXPECT_EQ(doc["pages"][0], "atlas0.qoi");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "atlas0.qoi"));

    const auto& bar = doc["sprites"]["spr_bar"];
    EXPECT_EQ(bar["w"], 30);
    EXPECT_EQ(bar["origin"][0], 15.0);
    ASSERT_EQ(bar["frames"].size(), 3u);
    for (int f = 0; f < 3; ++f) {
        // Only the ink and one clear pixel around it are kept, placed where they lay in the frame.
        const auto& fr = bar["frames"][static_cast<std::size_t>(f)];
        // The ink starts at 2 + 5f and one clear pixel is kept on its left, so the cut starts at
        // 1, 6 and 11. Four pixels of ink and two clear ones give the width 6; ink rows 1 to 9
        // grow to the full 0 to 10.
        EXPECT_EQ(fr["ox"], 1 + 5 * f) << "frame " << f;
        EXPECT_EQ(fr["oy"], 0) << "frame " << f;
        EXPECT_EQ(fr["tw"], 6) << "frame " << f;
        EXPECT_EQ(fr["th"], 10) << "frame " << f;
        EXPECT_EQ(fr["w"], 12) << "frame " << f;
        EXPECT_EQ(fr["h"], 20) << "frame " << f;
        // vis holds the ink columns without the clear margin and with an exclusive end: 2 to 6 in
        // frame 0, 12 to 16 in frame 2.
        EXPECT_EQ(fr["vis"][0], 2 + 5 * f) << "frame " << f;
        EXPECT_EQ(fr["vis"][1], 6 + 5 * f) << "frame " << f;
    }
    // The automatic mask holds the ink of every frame.
    EXPECT_EQ(bar["mask"], nlohmann::json({2, 1, 16, 9}));
    EXPECT_EQ(doc["sprites"]["spr_dot"]["mask"], nlohmann::json({1, 1, 7, 7}));
    EXPECT_EQ(doc["sprites"]["spr_dot"]["frames"][1]["vis"], nlohmann::json({2, 6}));

    // Cut to its ink, every frame of the bar is the same picture: they share one place.
    EXPECT_EQ(bar["frames"][0]["x"], bar["frames"][2]["x"]);
    EXPECT_EQ(bar["frames"][0]["y"], bar["frames"][2]["y"]);
    // No two places share atlas pixels.
    std::set<std::array<int, 4>> places;
    // The set merges frames that share a place: one rectangle for the three bar frames and one for
    // each dot. Without it, shared places would be reported as overlaps. The page is left out
    // because there is only one.
    for (const auto& [name, s] : doc["sprites"].items())
        for (const auto& f : s["frames"])
            places.insert(std::array<int, 4>{f["x"].get<int>(), f["y"].get<int>(), f["w"].get<int>(),
                                             f["h"].get<int>()});
    const std::vector<std::array<int, 4>> rects(places.begin(), places.end());
    EXPECT_EQ(rects.size(), 3u);
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const auto& a = rects[i];
            const auto& b = rects[j];
            EXPECT_FALSE(a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] &&
                         b[1] < a[1] + a[3]);
        }
}

// Two 8 × 8 dots: filled corner to corner (nothing to cut), and a 2 × 2 one at (5, 1).
TEST_F(AtlasBuild, KeepsOnlyTheInkOfEachFrameWithAClearPixelInsideTheFrame) {
    dir.write("src/full.svg", rectSvg(8, 8, "<rect width=\"8\" height=\"8\"/>"));
    dir.write("src/small.svg", rectSvg(8, 8, "<rect x=\"5\" y=\"1\" width=\"2\" height=\"2\"/>"));
    dir.write("src/none.svg", rectSvg(8, 8, ""));
    auto doc = build("spr_full full.svg 1 size=8x8\nspr_small small.svg 1 size=8x8\n"
                     "spr_none none.svg 1 size=8x8\n");
    struct Want {
        const char* name;
        int ox, oy, tw, th;
    };
    // The clear pixel is added only where the frame has room. spr_full stays at 0 to 8; spr_small
    // grows from columns 5 to 7 and rows 1 to 3 to columns 4 to 8 and rows 0 to 4; a frame without
    // ink keeps no pixels.
    for (const Want& w :
         {Want{"spr_full", 0, 0, 8, 8}, Want{"spr_small", 4, 0, 4, 4}, Want{"spr_none", 0, 0, 0, 0}}) {
        const auto& f = doc["sprites"][w.name]["frames"][0];
        EXPECT_EQ(f["ox"], w.ox) << w.name;
        EXPECT_EQ(f["oy"], w.oy) << w.name;
        EXPECT_EQ(f["tw"], w.tw) << w.name;
        EXPECT_EQ(f["th"], w.th) << w.name;
        EXPECT_EQ(f["w"], 2 * w.tw) << w.name;
        EXPECT_EQ(f["h"], 2 * w.th) << w.name;
    }
}

// Each frame's contact mask: a bit per logical pixel that its ink covers at least half of,
// written as the solid pixels' box and its rows in base64; the ink inside the mask rectangle only
// for contact=ink-in-mask; none for contact=box.
TEST_F(AtlasBuild, WritesAContactMaskOfTheSolidInkOfEachFrame) {
    // A 2 × 3 block at (1, 1), a strip half a pixel wide at x = 5 (half covered: solid), one a
    // quarter pixel wide at x = 7 (not), and a soft veil of 40 % over the right half.
    dir.write("src/ink.svg", rectSvg(12, 6,
                                     "<rect x=\"1\" y=\"1\" width=\"2\" height=\"3\"/>"
                                     "<rect x=\"5\" y=\"0\" width=\"0.5\" height=\"6\"/>"
                                     "<rect x=\"7.75\" y=\"0\" width=\"0.25\" height=\"6\"/>"
                                     "<rect x=\"8\" y=\"0\" width=\"4\" height=\"6\" opacity=\"0.4\"/>"));
    auto doc = build("spr_ink ink.svg 1 size=12x6\n"
                     "spr_clipped ink.svg 1 size=12x6 mask=0,2,12,6 contact=ink-in-mask\n"
                     "spr_bg ink.svg 1 size=12x6 contact=box\n");
    // Decodes a frame's contact entry with the engine's own mask class, so what the tool writes is
    // checked against what the engine reads. The result is drawn as text, '#' for solid and '|' at
    // the end of each row.
    auto maskOf = [&](const char* name) {
        const auto& c = doc["sprites"][name]["contact"];
        EXPECT_EQ(c.size(), 1u) << name;
        engine::ContactMask m;
        EXPECT_TRUE(m.assignBase64(c[0][0], c[0][1], c[0][2], c[0][3], c[0][4].get<std::string>())) << name;
        std::string rows;
        // Asks for the whole 12 x 6 frame, not just the stored box, so pixels outside the box have
        // to answer as not solid.
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 12; ++x)
                rows += m.solid(x, y) ? '#' : '.';
            rows += '|';
        }
        return rows;
    };
    // The veil shows that opacity counts like coverage: 0.4 over a whole pixel is still less than
    // half.
    EXPECT_EQ(maskOf("spr_ink"),
              ".....#......|.##..#......|.##..#......|.##..#......|.....#......|.....#......|");
    // The mask starts at row 2, so the block loses its top row and the strip its upper two. Rows
    // are still counted from the top of the frame, not of the mask.
    EXPECT_EQ(maskOf("spr_clipped"),
              "............|............|.##..#......|.##..#......|.....#......|.....#......|");
    EXPECT_FALSE(doc["sprites"]["spr_bg"].contains("contact"));
    EXPECT_EQ(doc["sprites"]["spr_ink"]["contact"][0][0], 1) << "the box of the solid pixels";
    EXPECT_EQ(doc["sprites"]["spr_ink"]["contact"][0][2], 5);
}

// A frame without one clear pixel (a background) is marked opaque, so the game draws it without
// blending; a frame with any clear pixel, even at one corner, is not.
TEST_F(AtlasBuild, MarksFramesWithoutAClearPixelOpaque) {
    dir.write("src/full.svg",
              rectSvg(12, 10, "<rect x=\"0\" y=\"0\" width=\"12\" height=\"10\" fill=\"#357\"/>"));
    // At scale 2 a height of 9.5 fills 19 of the 20 stored rows. Half a logical pixel left clear
    // is enough to lose the mark.
    dir.write("src/nearly.svg",
              rectSvg(12, 10, "<rect x=\"0\" y=\"0\" width=\"12\" height=\"9.5\" fill=\"#357\"/>"));
    auto doc = build("bg_full full.svg 1 size=12x10 origin=0,0 mask=full\n"
                     "bg_nearly nearly.svg 1 size=12x10 origin=0,0 mask=full\n");
    // The default of false covers an index that omits the key for frames that need blending.
    EXPECT_EQ(doc["sprites"]["bg_full"]["frames"][0].value("opaque", false), true);
    EXPECT_EQ(doc["sprites"]["bg_nearly"]["frames"][0].value("opaque", false), false);
}

TEST_F(AtlasBuild, FramesThatComeOutTheSameShareOnePlace) {
    // The bar grows for two frames and then holds still.
    dir.write("src/bar.svg",
              rectSvg(30, 10, "<rect x=\"2\" y=\"1\" width=\"${4 + 2*min(f, 1)}\" height=\"8\"/>"));
    // min(f, 1) gives the widths 4, 6, 6, 6, so each sprite has two different pictures. Both
    // sprites use the same source and need no more than those two places between them.
    auto doc = build("spr_a bar.svg 4 size=30x10\nspr_b bar.svg 4 size=30x10\n");
    // The page belongs to the place: equal x and y on another page would be other pixels.
    auto place = [&](const char* s, std::size_t f) {
        const auto& fr = doc["sprites"][s]["frames"][f];
        return std::tuple(fr["page"].get<int>(), fr["x"].get<int>(), fr["y"].get<int>());
    };
    EXPECT_NE(place("spr_a", 0), place("spr_a", 1));
    EXPECT_EQ(place("spr_a", 1), place("spr_a", 3));
    EXPECT_EQ(place("spr_a", 0), place("spr_b", 0));
    EXPECT_EQ(place("spr_a", 2), place("spr_b", 2));
}

TEST_F(AtlasBuild, PageGroupsGetPagesOfTheirOwnLoadedOnDemand) {
    dir.write("src/dot.svg", rectSvg(4, 4, "<rect width=\"4\" height=\"4\"/>"));
    // page=own makes a group of one sprite, page=columns joins the sprites that name it, and
    // page=shared puts a sprite with those that name no page.
    auto doc = build("spr_bg1 dot.svg 1 size=4x4 page=own\n"
                     "spr_a dot.svg 1 size=4x4\n"
                     "spr_bg2 dot.svg 1 size=4x4 page=own\n"
                     "spr_col1 dot.svg 1 size=4x4 page=columns\n"
                     "spr_col2 dot.svg 1 size=4x4 page=columns load=first\n"
                     "spr_b dot.svg 1 size=4x4 page=shared\n");
    auto pageOf = [&](const char* s) { return doc["sprites"][s]["frames"][0]["page"].get<int>(); };
    // The shared page comes first; then one page per group, in the order the list names them.
    EXPECT_EQ(pageOf("spr_a"), 0);
    EXPECT_EQ(pageOf("spr_b"), 0);
    // All these dots are the same picture, yet they are not merged across groups. A group that
    // pointed into another's page would need that page loaded as well.
    EXPECT_EQ(pageOf("spr_bg1"), 1);
    EXPECT_EQ(pageOf("spr_bg2"), 2);
    EXPECT_EQ(pageOf("spr_col1"), 3);
    EXPECT_EQ(pageOf("spr_col2"), 3);
    EXPECT_EQ(doc["pages"].size(), 4u);
    // Only the group pages are listed; page 0 holds the shared sprites and is not loaded on
    // demand.
    EXPECT_EQ(doc["onDemand"], nlohmann::json({1, 2, 3}));
    EXPECT_EQ(doc["readFirst"], nlohmann::json({3})) << "a group with one sprite read first is read first";
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / doc["pages"][p].get<std::string>())) << p;
    EXPECT_THROW(build("spr_x dot.svg 1 size=4x4 page=\"two words\"\n"), tools::ToolError);
}

TEST_F(AtlasBuild, FailsClearlyForMissingOrUnchangingSources) {
    try {
        build("spr_gone nowhere.svg 1 size=4x4\n");
        FAIL() << "built without the SVG";
    } catch (const tools::ToolError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("nowhere.svg"), std::string::npos) << msg;
        // The message also gives the list and the line that named the file, which is where the
        // mistake can be corrected.
        EXPECT_NE(msg.find("sprites.txt:1"), std::string::npos) << msg;
    }
    dir.write("src/plain.svg", rectSvg(4, 4, ""));
    // A source with neither a template piece nor %d gives the same picture for each frame, which
    // is refused. Some equal frames are fine, as with the bar that holds still after frame 1.
    EXPECT_THROW(build("spr_same plain.svg 3 size=4x4\n"), tools::ToolError); // 3 identical frames
    dir.write("src/bad.svg", rectSvg(4, 4, "<rect x=\"${f +}\"/>"));
    try {
        build("spr_bad bad.svg 2 size=4x4\n");
        FAIL() << "built a broken template";
    } catch (const tools::ToolError& e) {
        EXPECT_NE(std::string(e.what()).find("spr_bad"), std::string::npos) << e.what();
    }
}

TEST_F(AtlasBuild, GlyphStripsShareHeightAndBaselineAndGiveTheSpaceItsWidth) {
    dir.write("src/dot.svg", rectSvg(4, 4, "<rect width=\"4\" height=\"4\"/>"));
    // The characters are in frame order: A, g, 1, the dot and the space. The space has no ink to
    // measure, so space=10 supplies its width.
    auto doc = build("spr_dot dot.svg 1 size=4x4\n",
                     "spr_font chars=\"Ag1. \" height=34 outline=2 fill=#fff>#fd6 stroke=#630 space=10\n");
    const auto& font = doc["sprites"]["spr_font"];
    ASSERT_EQ(font["frames"].size(), 5u);
    EXPECT_EQ(font["h"], 34);
    double baseline = font["baseline"];
    // The baseline is only bounded, because its exact place depends on the font: below the middle
    // of the 34 pixels, but above the bottom so that the tail of g has room.
    EXPECT_GT(baseline, 17);
    EXPECT_LT(baseline, 34);
    int width = font["w"];
    std::vector<int> inked;
    for (const auto& f : font["frames"]) {
        // The checks below would fail for it: its visible range of 0 to 10 does not fit inside an
        // empty cut.
        if (f["tw"] == 0) continue; // the space keeps nothing
        EXPECT_LE(f["oy"].get<int>() + f["th"].get<int>(), 34);
        EXPECT_LE(f["ox"].get<int>() + f["tw"].get<int>(), width);
        EXPECT_LE(f["ox"].get<int>(), f["vis"][0].get<int>());
        EXPECT_GE(f["ox"].get<int>() + f["tw"].get<int>(), f["vis"][1].get<int>());
        EXPECT_EQ(f["w"].get<int>(), f["tw"].get<int>() * 2);
        // Filled in frame order without the space, so the entries are the ink widths of A, g, 1
        // and the dot.
        inked.push_back(f["vis"][1].get<int>() - f["vis"][0].get<int>());
    }
    ASSERT_EQ(inked.size(), 4u);
    EXPECT_EQ(font["frames"][4]["vis"], nlohmann::json({0, 10})); // the space
    EXPECT_EQ(font["frames"][4]["tw"], 0);
    EXPECT_GT(inked[0], inked[2]); // A is wider than 1
    EXPECT_GT(inked[2], inked[3]); // 1 is wider than .
    EXPECT_GT(inked[3], 0);
    // Fonts are stored among the sprites in the index, so a font may not take a sprite's name.
    EXPECT_THROW(build("spr_font dot.svg 1 size=4x4\n", "spr_font chars=\"A\" height=20\n"),
                 tools::ToolError);
}

TEST(GlyphStrip, RefusesAFamilyThatIsNotInstalled) {
    EXPECT_NE(findFontFile("DejaVu Sans:bold").find("DejaVu"), std::string::npos);
    // An unknown family has to be an error. A substitute face would change the shapes and widths
    // of the glyphs without notice.
    EXPECT_THROW(findFontFile("No Such Family Qwzx:bold"), tools::ToolError);
}

} // namespace
