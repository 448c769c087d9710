// Contact where the drawings touch: two shapes meet when a solid pixel of one lies on a solid
// pixel of the other, placed, scaled and turned as they are drawn; a sprite without masks is
// solid over its box.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/contact_shape.hpp"

using engine::ContactMask;
using engine::ContactShape;
using engine::SpriteInfo;

namespace {

SpriteInfo sprite(const char* name, int w, int h, double ox, double oy, bool (*solid)(int, int)) {
    SpriteInfo s;
    s.name = name;
    s.width = w, s.height = h;
    s.originX = ox, s.originY = oy;
    s.mask = {0, 0, static_cast<double>(w), static_cast<double>(h)};
    s.frames.resize(1);
    if (solid) s.contact.push_back(ContactMask::drawn(0, 0, w, h, solid));
    return s;
}

// A blade hanging from above, its tip at the bottom: 24 px wide at the top, a point at y = 99.
bool blade(int x, int y) {
    return std::fabs(x + 0.5 - 20) <= 12.0 * (100 - y - 0.5) / 100;
}
// A round envelope of radius 15 in a 40 × 40 frame.
bool ball(int x, int y) {
    return std::hypot(x + 0.5 - 20, y + 0.5 - 20) <= 15;
}

const SpriteInfo kBlade = sprite("blade", 40, 100, 20, 0, blade);
const SpriteInfo kBall = sprite("ball", 40, 40, 20, 20, ball);
const SpriteInfo kBox = sprite("box", 40, 40, 20, 20, nullptr);

ContactShape at(const SpriteInfo& s, double x, double y, double xs = 1, double ys = 1, double angle = 0) {
    ContactShape c;
    c.sprite = &s;
    c.x = x, c.y = y, c.xscale = xs, c.yscale = ys, c.angle = angle;
    return c;
}

// Where the blade's ink ends (one past its lowest solid row) and how far above its centre the
// ball's ink starts.
double tipEnd() {
    int end = 0;
    for (int y = 0; y < 100; ++y)
        if (kBlade.contact[0].solid(20, y)) end = y + 1;
    return end;
}
double ballReach() {
    int top = 40;
    for (int y = 39; y >= 0; --y)
        if (kBall.contact[0].solid(20, y)) top = y;
    return 20 - top;
}

TEST(ContactShape, ANearMissIsNoContactAndAPixelInIs) {
    const ContactShape tip = at(kBlade, 100, 0);
    const double touchingY = tipEnd() + ballReach(); // the ball's top ink right under the tip
    EXPECT_FALSE(tip.touches(at(kBall, 100, touchingY + 3))) << "3 px of sky";
    EXPECT_FALSE(tip.touches(at(kBall, 100, touchingY))) << "side by side is not yet contact";
    EXPECT_TRUE(tip.touches(at(kBall, 100, touchingY - 1))) << "1 px into the tip";
    // Beside the blade, where the boxes overlap but the ink does not.
    EXPECT_TRUE(tip.bounds().overlaps(at(kBall, 122, 60).bounds()));
    EXPECT_FALSE(tip.touches(at(kBall, 122, 60)));
    EXPECT_TRUE(tip.touches(at(kBall, 114, 60)));
    // A box is solid all over: its corner meets the blade where the ball's round side does not.
    EXPECT_TRUE(tip.touches(at(kBox, 122, 60)));
    EXPECT_TRUE(at(kBox, 0, 0).touches(at(kBox, 39, 39)));
    EXPECT_FALSE(at(kBox, 0, 0).touches(at(kBox, 40, 0))) << "edges meeting is not overlap";
}

TEST(ContactShape, ScalingAndTurningMoveTheMaskWithTheDrawing) {
    // The blade at 0.6 of its height, scaled about its top.
    const ContactShape shorter = at(kBlade, 100, 0, 1, 0.6);
    const double end = tipEnd() * 0.6;
    EXPECT_FALSE(shorter.touches(at(kBall, 100, end + ballReach() + 2)));
    EXPECT_TRUE(shorter.touches(at(kBall, 100, end + ballReach() - 2)));
    // The ball at 0.7.
    const ContactShape tip = at(kBlade, 100, 0);
    EXPECT_FALSE(tip.touches(at(kBall, 100, tipEnd() + ballReach() * 0.7 + 2, 0.7, 0.7)));
    EXPECT_TRUE(tip.touches(at(kBall, 100, tipEnd() + ballReach() * 0.7 - 2, 0.7, 0.7)));
    // Turned a quarter counter-clockwise about its top, the blade points right.
    const ContactShape pointing = at(kBlade, 100, 50, 1, 1, 90);
    EXPECT_FALSE(pointing.touches(at(kBall, 100 + tipEnd() + ballReach() + 3, 50)));
    EXPECT_TRUE(pointing.touches(at(kBall, 100 + tipEnd() + ballReach() - 2, 50)));
    EXPECT_FALSE(pointing.touches(at(kBall, 100, 50 + 40))) << "where it hung before";
}

// Against a reference that samples the room finely: a clear 2 × 2 px patch of both inks is always
// contact, and inks more than a pixel apart never are, however the shapes stand.
TEST(ContactShape, AgreesWithAFineSamplingOfTheRoom) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-30, 30);
    const double scales[] = {1, 0.6, 0.7, 1.2, -1};
    const double angles[] = {0, 0, 0, 33};
    int deep = 0, apart = 0;
    for (int n = 0; n < 400; ++n) {
        const ContactShape a = at(kBlade, 100, 0, scales[rng() % 5], scales[rng() % 5], angles[rng() % 4]);
        const ContactShape b = at(n % 3 ? kBall : kBox, 100 + pos(rng), 60 + pos(rng) * 2, scales[rng() % 4],
                                  scales[rng() % 4], angles[rng() % 4]);
        const engine::Rect ra = a.bounds(), rb = b.bounds();
        bool patch = false, near = false;
        const double step = 0.25;
        for (double y = std::max(ra.top, rb.top) - 2; y < std::min(ra.bottom, rb.bottom) + 2 && !patch;
             y += step)
            for (double x = std::max(ra.left, rb.left) - 2; x < std::min(ra.right, rb.right) + 2 && !patch;
                 x += step) {
                if (!a.solidAt(x, y)) continue;
                bool all = true;
                for (double dy : {-1.0, 0.0, 1.0})
                    for (double dx : {-1.0, 0.0, 1.0}) {
                        all = all && a.solidAt(x + dx, y + dy) && b.solidAt(x + dx, y + dy);
                        near = near || b.solidAt(x + dx, y + dy);
                    }
                patch = all;
            }
        const bool touching = a.touches(b);
        EXPECT_EQ(touching, b.touches(a)) << n;
        if (patch) {
            ++deep;
            EXPECT_TRUE(touching) << "case " << n;
        } else if (!near) {
            ++apart;
            EXPECT_FALSE(touching) << "case " << n;
        }
    }
    EXPECT_GT(deep, 50);
    EXPECT_GT(apart, 50);
}

} // namespace
