// Drawn fonts from a fixed folder (builds without fontconfig): a family's faces by their file
// names, and the estimate where the folder lacks one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.hpp"
#include "engine/sdl/folder_font_finder.hpp"
#include "engine/sdl/ttf_fonts.hpp"
#include "tools/temp_dir.hpp"

using engine::sdl::FolderFontFinder;

namespace {

TEST(FolderFontFinder, AFamilysFacesGoByTheirFileNames) {
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    };
    // The expected name is the family without its spaces, with "-Bold" before the extension for
    // the bold face: "DejaVu Sans Mono" in bold gives "DejaVuSansMono-Bold.ttf".
    const Case cases[] = {
        {"DejaVu Sans", false, "DejaVuSans.ttf"},
        {"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Mono", true, "DejaVuSansMono-Bold.ttf"},
        {"Serif", false, "Serif.ttf"},
    };
    tools_test::TempDir dir;
    // An empty file is enough, as only names and paths are compared here. The other three cases
    // have no file in the folder.
    dir.write("DejaVuSans.ttf", "");
    FolderFontFinder finder(dir.path());
    for (const auto& c : cases) {
        EXPECT_EQ(FolderFontFinder::fileName(c.family, c.bold), c.file) << c.family;
        // One side has to be a std::string, because comparing two const char pointers would
        // compare addresses and not the text.
        const bool there = c.file == std::string("DejaVuSans.ttf");
        // fileName() names a face whether or not it exists, while find() gives the full path only
        // for a file that is there and an empty string otherwise.
        EXPECT_EQ(finder.find(c.family, c.bold), there ? (dir.path() / c.file).string() : "") << c.file;
    }
}

TEST(FolderFontFinder, TextIsMeasuredWithTheFolderFacesOrEstimatedWithout) {
    const auto font = engine::Font::drawn(0, "DejaVu Sans", true, 16);
    const double estimate = engine::EstimatedFontMetrics().textWidth(*font, "Score 120");
    tools_test::TempDir empty;
    engine::sdl::TtfFonts none(std::make_unique<FolderFontFinder>(empty.path()));
    // With no face to measure, the width is exactly the estimate, so this half holds on every
    // machine. Only the half below needs installed fonts.
    EXPECT_DOUBLE_EQ(none.textWidth(*font, "Score 120"), estimate);

    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    if (!std::filesystem::exists(system / "DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "no DejaVu fonts in " << system;
    engine::sdl::TtfFonts dejavu(std::make_unique<FolderFontFinder>(system));
    EXPECT_EQ(dejavu.findFile("DejaVu Sans", true), (system / "DejaVuSans-Bold.ttf").string());
    const double measured = dejavu.textWidth(*font, "Score 120");
    EXPECT_GT(measured, 0);
    // A width equal to the estimate would suggest that the face was found but not used for
    // measuring.
    EXPECT_NE(measured, estimate);
    EXPECT_LT(dejavu.textWidth(*font, "Score"), measured);
}

// The build's own finder answers alike after resting (fontconfig reads its lists again).
TEST(FontFinder, AnswersAlikeAfterResting) {
    // Declared before the finder that is made with it, so it is destroyed after it.
    engine::InlineTasks atOnce;
    const auto finder = engine::sdl::FontFinder::make(atOnce);
    const std::string bold = finder->find("DejaVu Sans", true);
    if (bold.empty()) GTEST_SKIP() << "no DejaVu Sans here";
    finder->rest();
    EXPECT_EQ(finder->find("DejaVu Sans", true), bold);
    EXPECT_EQ(finder->find("DejaVu Sans", false).empty(), false);
    finder->rest();
    finder->rest(); // resting twice reads nothing
}

// A family's faces are found together, both weights, and the finder rests between families.
TEST(TtfFonts, FindsBothWeightsOfAFamilyAtOnceThenLetsTheFinderRest) {
    struct Log {
        std::vector<std::string> calls;
    };
    // The test gives the finder away to TtfFonts, so the calls are written to a Log outside it,
    // which must outlive the fonts object.
    class Counting final : public engine::sdl::FontFinder {
    public:
        explicit Counting(Log& log) : log_(log) {}
        std::string find(const std::string& family, bool bold) override {
            log_.calls.push_back(family + (bold ? " bold" : " regular"));
            return family == "Missing" ? "" : "/fonts/" + family + (bold ? "-Bold.ttf" : ".ttf");
        }
        void rest() override { log_.calls.push_back("rest"); }

    private:
        Log& log_;
    };
    Log log;
    engine::sdl::TtfFonts fonts(std::make_unique<Counting>(log));
    EXPECT_EQ(fonts.findFile("Sans", true), "/fonts/Sans-Bold.ttf");
    EXPECT_EQ(fonts.findFile("Sans", false), "/fonts/Sans.ttf");
    // This repeated question adds nothing to the log: the answer is remembered from the first
    // search.
    EXPECT_EQ(fonts.findFile("Sans", true), "/fonts/Sans-Bold.ttf");
    EXPECT_EQ(fonts.findFile("Missing", false), "");
    // A miss is remembered too. The regular search already looked for both weights, so this call
    // does not reach the finder.
    EXPECT_EQ(fonts.findFile("Missing", true), "");
    // Five questions lead to two searches. Each asks for the wanted weight first, then the other,
    // then rests once.
    const std::vector<std::string> expected{"Sans bold",       "Sans regular", "rest",
                                            "Missing regular", "Missing bold", "rest"};
    EXPECT_EQ(log.calls, expected);
}

} // namespace
