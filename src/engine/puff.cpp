/*
 * Fills bursts of particles in one go and runs them down until nothing is left. A create function
 * makes the instance in the world, then fills its particle list from the cosmetic random stream.
 * From then on each step advances and prunes that list, and drawing only reads it. The list is the
 * sole state that decides how long the instance lives.
 */
#include "engine/puff.hpp"

#include <cmath>
#include <numbers>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr int kCloudBalls = 10;
constexpr int kSparkleStars = 9;
} // namespace

void Puff::onStep() {
    const Rect room{0, 0, static_cast<double>(world().roomWidth()),
                    static_cast<double>(world().roomHeight())};
    std::erase_if(parts_, [&](Particle& p) { return !stepParticle(p, room); });
    // An instance whose list is empty at its first step goes right there, so the particles must be
    // added before it is stepped.
    if (parts_.empty()) destroy();
}

void Puff::onDraw(Draw& d) {
    const DrawStateGuard keep(d, DrawStateGuard::kColorAlpha);
    // Taken by value: multiplying the stored alpha by the instance's would compound it at every
    // draw.
    for (Particle p : parts_) {
        p.alpha *= alpha;
        drawParticle(d, p);
    }
}

PuffCloud& PuffCloud::create(World& world, double px, double py, Color color, double scale) {
    PuffCloud& puff = world.create<PuffCloud>(px, py);
    puff.depth = kDefaultDepth;
    Random& r = world.fxRandom();
    const double turn = r.real(0, 360);
    for (int i = 0; i < kCloudBalls; ++i) {
        Particle p;
        p.shape = Particle::Shape::SoftDisc;
        // Ten balls stand 36 degrees apart from a random start. With up to 10 degrees of jitter
        // each, neighbours keep at least 16 degrees between them, so the ring never closes up or
        // changes order.
        const double a = (turn + i * 360.0 / kCloudBalls + r.real(-10, 10)) * kDeg;
        const double v = r.real(1.6, 2.4) * scale;
        p.x = px + std::cos(a) * 6 * scale;
        p.y = py - std::sin(a) * 6 * scale;
        p.vx = std::cos(a) * v;
        p.vy = -std::sin(a) * v;
        p.drag = 0.88;
        p.size = r.real(5, 8) * scale;
        p.grow = 0.25 * scale;
        p.life = r.integer(24, 30);
        p.alpha = 0.9;
        // Spreads the alpha evenly over the drawn life: 0.9 over 30 steps is 0.03 a step.
        p.fade = p.alpha / p.life;
        p.color = color;
        puff.parts_.push_back(p);
    }
    return puff;
}

PuffSparkle& PuffSparkle::create(World& world, double px, double py, Color color, double scale) {
    PuffSparkle& puff = world.create<PuffSparkle>(px, py);
    puff.depth = kDefaultDepth;
    Random& r = world.fxRandom();
    Particle flash;
    flash.shape = Particle::Shape::Disc;
    flash.x = px, flash.y = py;
    flash.size = 10 * scale;
    flash.grow = -0.6 * scale;
    flash.life = 12;
    flash.alpha = 0.8;
    flash.fade = flash.alpha / flash.life;
    flash.color = colors::white;
    // Goes in first, and onDraw follows list order, so the stars are drawn over the flash.
    puff.parts_.push_back(flash);
    for (int i = 0; i < kSparkleStars; ++i) {
        Particle p;
        p.shape = Particle::Shape::Star;
        const double a = r.real(0, 360) * kDeg;
        const double v = r.real(1.5, 3.5) * scale;
        p.x = px, p.y = py;
        p.vx = std::cos(a) * v;
        p.vy = -std::sin(a) * v;
        p.drag = 0.92;
        p.ay = 0.04;
        p.size = r.real(3, 5.5) * scale;
        p.grow = -0.08 * scale;
        p.angle = r.real(0, 72);
        p.spin = r.real(-12, 12);
        p.life = r.integer(18, 24);
        p.alpha = 1;
        p.fade = 1.0 / p.life;
        // Stars 0, 3 and 6 are white, the other six take the given colour.
        p.color = i % 3 == 0 ? colors::white : color;
        puff.parts_.push_back(p);
    }
    return puff;
}

Puff& createPuff(World& world, PuffStyle style, double x, double y) {
    if (style == PuffStyle::Cloud) return PuffCloud::create(world, x, y);
    return PuffSparkle::create(world, x, y);
}

} // namespace engine
