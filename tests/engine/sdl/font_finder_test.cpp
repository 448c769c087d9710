// Drawn fonts from a fixed folder (builds without fontconfig): a family's faces by their file
// names, and the estimate where the folder lacks one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/font.hpp"
#include "engine/sdl/folder_font_finder.hpp"
#include "engine/sdl/ttf_fonts.hpp"
#include "tools/temp_dir.hpp"

using engine::sdl::FolderFontFinder;

namespace {

// fileName is static and needs no folder, so each row checks the name alone first, then whether
// find gives a path for it. Only the first row's file exists; the other three must come back as an
// empty string.
TEST(FolderFontFinder, AFamilysFacesGoByTheirFileNames) {
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    };
    // Spaces are dropped from the family and bold adds "-Bold": "DejaVu Sans Mono" in bold becomes
    // "DejaVuSansMono-Bold.ttf".
    const Case cases[] = {
        {"DejaVu Sans", false, "DejaVuSans.ttf"},
        {"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Mono", true, "DejaVuSansMono-Bold.ttf"},
        {"Serif", false, "Serif.ttf"},
    };
    tools_test::TempDir dir;
    // An empty file is enough here, since find is expected to give its path without the file
    // holding a usable font.
    dir.write("DejaVuSans.ttf", "");
    FolderFontFinder finder(dir.path());
    for (const auto& c : cases) {
        EXPECT_EQ(FolderFontFinder::fileName(c.family, c.bold), c.file) << c.family;
        // The std::string makes this compare the characters; two const char* would compare
        // addresses.
        const bool there = c.file == std::string("DejaVuSans.ttf");
        EXPECT_EQ(finder.find(c.family, c.bold), there ? (dir.path() / c.file).string() : "") << c.file;
    }
}

TEST(FolderFontFinder, TextIsMeasuredWithTheFolderFacesOrEstimatedWithout) {
    const auto font = engine::Font::drawn(0, "DejaVu Sans", true, 16);
    const double estimate = engine::EstimatedFontMetrics().textWidth(*font, "Score 120");
    tools_test::TempDir empty;
    // With no face to be found, the width must equal the estimate exactly, not just come near it.
    engine::sdl::TtfFonts none(std::make_unique<FolderFontFinder>(empty.path()));
    EXPECT_DOUBLE_EQ(none.textWidth(*font, "Score 120"), estimate);

    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    // The skip returns from the test here, so the estimate above is checked even on machines
    // without these fonts.
    if (!std::filesystem::exists(system / "DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "no DejaVu fonts in " << system;
    engine::sdl::TtfFonts dejavu(std::make_unique<FolderFontFinder>(system));
    EXPECT_EQ(dejavu.findFile("DejaVu Sans", true), (system / "DejaVuSans-Bold.ttf").string());
    const double measured = dejavu.textWidth(*font, "Score 120");
    EXPECT_GT(measured, 0);
    // Differing from the estimate shows that the width came from the font file and not from the
    // fallback.
    EXPECT_NE(measured, estimate);
    EXPECT_LT(dejavu.textWidth(*font, "Score"), measured);
}

} // namespace
