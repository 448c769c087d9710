/*
 * Draws the leaderboard's row marks straight from circles, triangles, lines and rounded
 * rectangles, keeping no state between calls. drawStars builds on drawStar, which takes its colour
 * from the caller; the other marks choose their own.
 */
#include "screens/leaderboard/record_marks.hpp"

#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr engine::Color kGold{255, 200, 40};
constexpr engine::Color kGoldDark{176, 120, 10};
constexpr engine::Color kEmptyStar{196, 204, 216};

} // namespace

// Fill first, then the outline over its edge. The colour stays changed afterwards and alpha is
// left at 1.
void drawLatestMark(engine::Draw& d, double x1, double y1, double x2, double y2) {
    d.setColor(engine::Color{255, 226, 120});
    d.setAlpha(0.75);
    d.roundRect(x1, y1, x2, y2, 10, false);
    d.setColor(engine::Color{230, 160, 30});
    d.setAlpha(1);
    d.roundRect(x1, y1, x2, y2, 10, true);
}

void drawCoinMark(engine::Draw& d, double x, double y) {
    d.setColor(kGoldDark);
    // The dark disc of radius 6 shows as a 1.5 rim around the gold one.
    d.circle(x, y, 6, false);
    d.setColor(kGold);
    d.circle(x, y, 4.5, false);
}

void drawStar(engine::Draw& d, double x, double y, double r, bool outline) {
    const double inner = r * 0.45;
    constexpr double kPi = 3.14159265358979323846;
    std::array<double, 20> p{};
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, start straight up because y grows downwards: i = 0 gives
        // (x, y - r). Even corners lie on the outer radius, odd ones on the inner.
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 == 0 ? r : inner;
        p[static_cast<std::size_t>(2 * i)] = x + rr * std::cos(a);
        p[static_cast<std::size_t>(2 * i + 1)] = y + rr * std::sin(a);
    }
    if (outline) {
        for (int i = 0; i < 10; ++i) {
            // The modulo closes the shape by joining corner 9 to corner 0.
            const auto a = static_cast<std::size_t>(2 * i), b = static_cast<std::size_t>(2 * ((i + 1) % 10));
            d.line(p[a], p[a + 1], p[b], p[b + 1], 1.5);
        }
        return;
    }
    for (int i = 0; i < 10; ++i) {
        const auto a = static_cast<std::size_t>(2 * i), b = static_cast<std::size_t>(2 * ((i + 1) % 10));
        d.triangle(x, y, p[a], p[a + 1], p[b], p[b + 1], false);
    }
}

void drawStars(engine::Draw& d, double x, double y, int stars) {
    for (int i = 0; i < 3; ++i) {
        const double cx = x + 15 * i;
        // With stars = 2, the places at x and x + 15 are gold and the one at x + 30 is grey. A
        // count above 3 fills all three, and one below 1 fills none.
        d.setColor(i < stars ? kGold : kEmptyStar);
        drawStar(d, cx, y, 6.5, false);
        d.setColor(i < stars ? kGoldDark : engine::Color{150, 160, 176});
        drawStar(d, cx, y, 6.5, true);
    }
}

void drawAssistMark(engine::Draw& d, double x, double y, int speed) {
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kAlign);
    d.setColor(engine::Color{76, 188, 176});
    d.roundRect(x, y - 8, x + 34, y + 8, 8, false);
    d.setColor(engine::colors::white);
    d.setHalign(engine::HAlign::Center);
    d.text(x + 17, y, std::to_string(speed) + "%");
}

} // namespace game
