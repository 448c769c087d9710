// Pages a run draws together merged onto one page in the browser's copy of the atlas: every
// picture lands whole on the new page, each sprite's frames follow their pictures, the pages left
// behind are empty, and what cannot be merged is refused.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "atlas/atlas_merge.hpp"
#include "atlas/qoi.hpp"
#include "common/tool_error.hpp"

using namespace tools::atlas;

namespace {

// Page 0 is read first; pages 1, 2 and 3 come on demand. Page 1 holds a 6 × 4 picture drawn by
// two sprites (a flipped pair share it) and a 2 × 8 one; page 2 a 4 × 4 one; page 3 stays apart.
// Every pixel of a picture is its own colour, so a picture put back in the wrong place shows.
struct Pages {
    nlohmann::json doc;
    std::vector<std::vector<std::uint8_t>> files;
    std::vector<double> scales{2, 2, 2, 2};

    Pages() {
        doc = {{"scale", 2},
               {"pages", {"atlas0.qoi", "atlas1.qoi", "atlas2.qoi", "atlas3.qoi"}},
               {"onDemand", {1, 2, 3}}};
        std::vector<Image> img{Image(4, 4), Image(16, 14), Image(10, 8), Image(8, 8)};
        auto picture = [&](const char* sprite, int page, int x, int y, int w, int h) {
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    img[static_cast<std::size_t>(page)]
                        .px[img[static_cast<std::size_t>(page)].index(x + col, y + row)] =
                        0xff000000u | static_cast<std::uint32_t>(page << 16 | (x + col) << 8 | (y + row));
            doc["sprites"][sprite]["frames"].push_back(
                {{"page", page}, {"x", x}, {"y", y}, {"w", w}, {"h", h}});
        };
        picture("spr_menu", 0, 0, 0, 2, 2);
        picture("spr_sword", 1, 2, 2, 6, 4);
        doc["sprites"]["spr_swordDown"]["frames"].push_back(doc["sprites"]["spr_sword"]["frames"][0]);
        picture("spr_tree", 1, 10, 2, 2, 8);
        picture("spr_planet", 2, 2, 2, 4, 4);
        picture("spr_coin", 3, 2, 2, 4, 4);
        for (const Image& i : img)
            files.push_back(encodeQoi(i));
    }
    Image page(int i) const { return decodeQoi(files[static_cast<std::size_t>(i)]); }
};

// The pixels of a frame, row by row.
std::vector<std::uint32_t> pixelsOf(const Image& page, const nlohmann::json& f) {
    std::vector<std::uint32_t> out;
    for (int row = 0; row < f["h"].get<int>(); ++row)
        for (int col = 0; col < f["w"].get<int>(); ++col)
            out.push_back(page.px[page.index(f["x"].get<int>() + col, f["y"].get<int>() + row)]);
    return out;
}

} // namespace

TEST(MergePages, EveryPictureMovesWholeAndThePagesLeftAreEmpty) {
    Pages p;
    const Pages before;
    ASSERT_EQ(mergePages(p.doc, p.files, p.scales, {"spr_tree", "spr_planet"}), 4);
    ASSERT_EQ(p.files.size(), 5u);
    EXPECT_EQ(p.doc["pages"][4], "atlas4.qoi");
    EXPECT_EQ(p.scales[4], 2);
    EXPECT_EQ(p.doc["onDemand"].back(), 4);
    const Image merged = p.page(4);
    for (const char* s : {"spr_sword", "spr_swordDown", "spr_tree", "spr_planet"}) {
        const auto& was = before.doc["sprites"][s]["frames"][0];
        const auto& now = p.doc["sprites"][s]["frames"][0];
        EXPECT_EQ(now["page"], 4) << s << ": every sprite of a merged page follows, named or not";
        EXPECT_EQ(pixelsOf(merged, now), pixelsOf(before.page(was["page"]), was)) << s;
        EXPECT_EQ(now["x"].get<int>() % 2, 0) << s << ": even places, as the pages had them";
        EXPECT_EQ(now["y"].get<int>() % 2, 0) << s;
    }
    EXPECT_EQ(p.doc["sprites"]["spr_sword"]["frames"][0], p.doc["sprites"]["spr_swordDown"]["frames"][0])
        << "a picture two sprites share is copied once";
    for (int left : {1, 2})
        EXPECT_EQ(p.page(left).w * p.page(left).h, 1) << "page " << left;
    EXPECT_EQ(p.files[0], before.files[0]);
    EXPECT_EQ(p.files[3], before.files[3]);
    EXPECT_EQ(p.doc["sprites"]["spr_coin"], before.doc["sprites"]["spr_coin"]);

    EXPECT_EQ(mergePages(p.doc, p.files, p.scales, {"spr_coin"}), -1) << "one page: nothing to merge";
    EXPECT_EQ(p.files.size(), 5u);
}

TEST(MergePages, RefusesPagesThatCannotShareATexture) {
    struct Case {
        const char* why;
        std::vector<std::string> sprites;
        void (*change)(Pages&);
        const char* message;
    };
    const Case cases[] = {
        {"a page of another scale",
         {"spr_planet", "spr_coin"},
         [](Pages& p) { p.scales[3] = 1; },
         "different scales"},
        {"a page read before the title", {"spr_menu", "spr_coin"}, [](Pages&) {}, "read before the title"},
        {"a sprite the atlas lacks", {"spr_planet", "spr_ufo"}, [](Pages&) {}, "no sprite 'spr_ufo'"},
    };
    for (const Case& c : cases) {
        Pages p;
        c.change(p);
        try {
            mergePages(p.doc, p.files, p.scales, c.sprites);
            ADD_FAILURE() << "no error for " << c.why;
        } catch (const tools::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.why << ": " << e.what();
        }
    }
}
