// Fitting the room into windows of any shape, and mapping window points back onto the room.
#include <gtest/gtest.h>

#include "engine/sdl/letterbox.hpp"

using engine::sdl::Letterbox;

namespace {

struct FitCase {
    int w, h;
    double scale, offsetX, offsetY;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, RoomFillsOneSideAndIsCentredOnTheOther) {
    const FitCase c = GetParam();
    const Letterbox b = Letterbox::fit(c.w, c.h, 480, 600);
    EXPECT_DOUBLE_EQ(b.scale, c.scale);
    EXPECT_DOUBLE_EQ(b.offsetX, c.offsetX);
    EXPECT_DOUBLE_EQ(b.offsetY, c.offsetY);
    // The room touches both edges on one axis and never leaves the window on the other.
    const double right = b.toOutputX(480), bottom = b.toOutputY(600);
    EXPECT_LE(right, c.w + 1e-9);
    EXPECT_LE(bottom, c.h + 1e-9);
    EXPECT_TRUE(std::abs(right - c.w) < 1 || std::abs(bottom - c.h) < 1);
    // Window → room → window is the identity, corners and centre alike.
    for (auto [rx, ry] : {std::pair{0.0, 0.0}, {480.0, 600.0}, {240.0, 300.0}, {13.5, 577.25}}) {
        EXPECT_NEAR(b.toRoomX(b.toOutputX(rx)), rx, 1e-9);
        EXPECT_NEAR(b.toRoomY(b.toOutputY(ry)), ry, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxFit,
                         ::testing::Values(FitCase{480, 600, 1, 0, 0}, FitCase{960, 1200, 2, 0, 0},
                                           FitCase{600, 600, 1, 60, 0},   // bars left and right
                                           FitCase{480, 1000, 1, 0, 200}, // bars above and below
                                           FitCase{1280, 1024, 1024.0 / 600, 230, 0},
                                           FitCase{1920, 1080, 1.8, 528, 0}, // full HD, fullscreen
                                           FitCase{241, 300, 0.5, 0, 0}));   // odd pixel left over

TEST(Letterbox, PointsOnTheBarsAreOutsideAndClampOntoTheRoomEdge) {
    const Letterbox b = Letterbox::fit(1000, 600, 480, 600); // scale 1, bars 260 px wide
    ASSERT_DOUBLE_EQ(b.offsetX, 260);
    EXPECT_FALSE(b.inside(100, 300));
    EXPECT_FALSE(b.inside(259.9, 300));
    EXPECT_TRUE(b.inside(260, 300));
    EXPECT_TRUE(b.inside(739.9, 599.9));
    EXPECT_FALSE(b.inside(740, 300)); // the right edge is exclusive, like every rectangle
    double rx = 0, ry = 0;
    b.toRoomClamped(100, -50, rx, ry);
    EXPECT_DOUBLE_EQ(rx, 0);
    EXPECT_DOUBLE_EQ(ry, 0);
    b.toRoomClamped(990, 900, rx, ry);
    EXPECT_LT(rx, 480);
    EXPECT_GT(rx, 479.999);
    EXPECT_LT(ry, 600);
    EXPECT_GT(ry, 599.999);
}

TEST(Letterbox, HiDpiDrawableAndWindowAgreeOnTheRoomPoint) {
    // Input arrives in window points, drawing happens in drawable pixels (twice as many here):
    // the same physical spot must be the same room point in both.
    const Letterbox window = Letterbox::fit(700, 600, 480, 600);
    const Letterbox drawable = Letterbox::fit(1400, 1200, 480, 600);
    EXPECT_NEAR(window.toRoomX(400), drawable.toRoomX(800), 1e-9);
    EXPECT_NEAR(window.toRoomY(123), drawable.toRoomY(246), 1e-9);
}

struct WindowCase {
    int usableW, usableH;
    int w, h;
};

TEST(Letterbox, InitialWindowIsAboutFiveSixthsOfTheScreenInTidySteps) {
    const WindowCase cases[] = {
        {1280, 1024, 600, 750},  // 0.85 × 1024 / 600 = 1.45 → 1.25
        {1920, 1050, 600, 750},  // 1.49 → 1.25
        {1920, 1440, 960, 1200}, // 2.04 → 2
        {1366, 738, 480, 600},   // 1.05 → 1
        {1024, 560, 360, 450},   // 0.79 → 0.75
        {800, 300, 240, 300},    // never below half size
        {400, 2000, 360, 450},   // a narrow screen limits the width instead
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        engine::sdl::initialWindowSize(c.usableW, c.usableH, 480, 600, w, h);
        EXPECT_EQ(w * 600, h * 480) << c.usableW << "x" << c.usableH; // aspect kept exactly
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
}

} // namespace
