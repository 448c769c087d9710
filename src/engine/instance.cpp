/*
 * Holds the motion, geometry and destruction logic that instances share. Speed and direction are
 * not stored: they are computed from hspeed and vspeed, and the setters write back to that pair.
 * Angles are in degrees, counter-clockwise on screen, so the vertical part changes sign because y
 * grows downwards.
 */
#include "engine/instance.hpp"

#include <cmath>
#include <numbers>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

void Instance::onDraw(Draw& d) {
    if (sprite) d.spriteExt(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
}

double Instance::speed() const {
    return std::hypot(hspeed, vspeed);
}

double Instance::direction() const {
    if (hspeed == 0 && vspeed == 0) return 0;
    double d = std::atan2(-vspeed, hspeed) / kDeg;
    return d < 0 ? d + 360 : d;
}

void Instance::setMotion(double dir, double s) {
    hspeed = std::cos(dir * kDeg) * s;
    vspeed = -std::sin(dir * kDeg) * s;
    // Keep the axis-aligned directions exact (cos 90° is not quite 0 in floating point).
    if (std::fabs(hspeed) < 1e-12) hspeed = 0;
    if (std::fabs(vspeed) < 1e-12) vspeed = 0;
}

void Instance::setSpeed(double s) {
    // A stopped instance reports direction 0, so setSpeed(3) on it moves it right; an earlier
    // heading does not survive a speed of 0.
    setMotion(direction(), s);
}
void Instance::setDirection(double degrees) {
    setMotion(degrees, speed());
}

void Instance::moveTowards(double px, double py, double s) {
    const double dx = px - x, dy = py - y;
    const double len = std::hypot(dx, dy);
    if (len == 0) {
        hspeed = vspeed = 0;
        return;
    }
    hspeed = dx / len * s;
    vspeed = dy / len * s;
}

Rect Instance::bbox() const {
    Sprite m = mask ? mask : sprite;
    if (!m) return {x, y, x, y};
    double l = x + (m->mask.left - m->originX) * xscale;
    double r = x + (m->mask.right - m->originX) * xscale;
    double t = y + (m->mask.top - m->originY) * yscale;
    double b = y + (m->mask.bottom - m->originY) * yscale;
    // A negative scale mirrors the edges: with x 100, origin 4, mask 0 to 16 and xscale −1, l is
    // 104 and r is 88 until swapped. The angle plays no part here.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

ContactShape Instance::contactShape() const {
    ContactShape c;
    c.sprite = mask ? mask : sprite;
    if (c.sprite && c.sprite->frameCount() > 0) {
        const int n = c.sprite->frameCount();
        const int f = static_cast<int>(frame) % n; // the frame drawn, as the draw picks it
        c.frame = f < 0 ? f + n : f;
    }
    c.x = x, c.y = y;
    c.xscale = xscale, c.yscale = yscale;
    c.angle = angle;
    return c;
}

void Instance::destroy() {
    if (destroyed_) return;
    // Set before onDestroy() so that a destroy() call from inside the handler returns at once and
    // the handler runs once.
    destroyed_ = true;
    onDestroy();
    if (world_) world_->noteDestroyed(*this);
}

} // namespace engine
