#include "engine/contact_shape.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

// Where a point of the sprite's frame (logical pixels from its top-left) stands in the room, and
// back, as the renderer places it: scaled about the origin, then turned about it.
struct Placed {
    double x, y, ox, oy, xs, ys, ca, sa;

    explicit Placed(const ContactShape& s)
        : x(s.x), y(s.y), ox(s.sprite->originX), oy(s.sprite->originY), xs(s.xscale), ys(s.yscale) {
        const double a = s.angle * std::numbers::pi / 180;
        ca = s.angle == 0 ? 1 : std::cos(a);
        sa = s.angle == 0 ? 0 : std::sin(a);
    }
    void toRoom(double lx, double ly, double& rx, double& ry) const {
        const double ux = (lx - ox) * xs, uy = (ly - oy) * ys;
        rx = x + ux * ca + uy * sa;
        ry = y - ux * sa + uy * ca;
    }
    void toFrame(double rx, double ry, double& lx, double& ly) const {
        const double dx = rx - x, dy = ry - y;
        lx = (dx * ca - dy * sa) / xs + ox;
        ly = (dx * sa + dy * ca) / ys + oy;
    }
};

Rect placedBounds(const Placed& p, const Rect& local) {
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (double lx : {local.left, local.right})
        for (double ly : {local.top, local.bottom}) {
            double rx = 0, ry = 0;
            p.toRoom(lx, ly, rx, ry);
            l = std::min(l, rx), r = std::max(r, rx);
            t = std::min(t, ry), b = std::max(b, ry);
        }
    return {l, t, r, b};
}

// The bounding box: the mask rectangle scaled about the origin (turning does not change it).
Rect boxOf(const ContactShape& s) {
    const SpriteInfo& m = *s.sprite;
    double l = s.x + (m.mask.left - m.originX) * s.xscale, r = s.x + (m.mask.right - m.originX) * s.xscale;
    double t = s.y + (m.mask.top - m.originY) * s.yscale, b = s.y + (m.mask.bottom - m.originY) * s.yscale;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {l, t, r, b};
}

Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

} // namespace

const ContactMask* ContactShape::mask() const {
    if (!sprite || sprite->contact.empty()) return nullptr;
    return &sprite->contact[static_cast<std::size_t>(frame) % sprite->contact.size()];
}

Rect ContactShape::bounds() const {
    if (!sprite) return {x, y, x, y};
    const ContactMask* m = mask();
    if (!m) return boxOf(*this);
    if (m->empty() || xscale == 0 || yscale == 0) return {x, y, x, y};
    return placedBounds(Placed(*this), m->bounds());
}

bool ContactShape::solidAt(double rx, double ry) const {
    if (!sprite) return false;
    const ContactMask* m = mask();
    if (!m) return boxOf(*this).contains(rx, ry);
    if (m->empty() || xscale == 0 || yscale == 0) return false;
    double lx = 0, ly = 0;
    Placed(*this).toFrame(rx, ry, lx, ly);
    return m->solid(static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly)));
}

bool ContactShape::touches(const ContactShape& other) const {
    const Rect region = intersect(bounds(), other.bounds());
    if (region.right <= region.left || region.bottom <= region.top) return false;
    const ContactMask* ma = mask();
    const ContactMask* mb = other.mask();
    if (!ma && !mb) return true; // two boxes: meeting is touching
    // Every solid pixel of one shape inside the shared region is looked up in the other; the one
    // whose pixels stand closer together in the room is walked, so nothing slips between them.
    const bool walkThis = ma && (!mb || std::fabs(xscale * yscale) <= std::fabs(other.xscale * other.yscale));
    const ContactShape& walk = walkThis ? *this : other;
    const ContactShape& look = walkThis ? other : *this;
    const ContactMask& wm = walkThis ? *ma : *mb;
    const ContactMask* lm = walkThis ? mb : ma; // nullptr: the other is solid over its box
    const Placed pw(walk), pl(look);
    // The shared region in the walked frame's pixels.
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (double rx : {region.left, region.right})
        for (double ry : {region.top, region.bottom}) {
            double lx = 0, ly = 0;
            pw.toFrame(rx, ry, lx, ly);
            l = std::min(l, lx), r = std::max(r, lx);
            t = std::min(t, ly), b = std::max(b, ly);
        }
    const Rect wb = wm.bounds();
    const int x0 = static_cast<int>(std::max(std::floor(l), wb.left));
    const int x1 = static_cast<int>(std::min(std::ceil(r), wb.right));
    const int y0 = static_cast<int>(std::max(std::floor(t), wb.top));
    const int y1 = static_cast<int>(std::min(std::ceil(b), wb.bottom));

    if (lm && walk.angle == 0 && look.angle == 0 && walk.xscale == look.xscale) {
        // Unturned and equally wide: the rows line up column for column, the other's column being
        // the walked one plus a whole number, so a row is tested 64 pixels at a time.
        const int shift = static_cast<int>(std::floor((walk.x - look.x) / walk.xscale - pw.ox + pl.ox + 0.5));
        for (int ly = y0; ly < y1; ++ly) {
            const double ry = walk.y + (ly + 0.5 - pw.oy) * walk.yscale;
            const int row = static_cast<int>(std::floor((ry - look.y) / look.yscale + pl.oy));
            for (int x = x0; x < x1; x += 64) {
                const int n = std::min(64, x1 - x);
                if (wm.bits(x, ly, n) & lm->bits(x + shift, row, n)) return true;
            }
        }
        return false;
    }
    // Otherwise pixel by pixel: the walked frame's pixel centres mapped into the other's frame,
    // an affine map worked out once (from where three points land) and stepped along each row.
    auto mapped = [&](double lx, double ly, double& ox, double& oy) {
        double rx = 0, ry = 0;
        pw.toRoom(lx, ly, rx, ry);
        if (lm) {
            pl.toFrame(rx, ry, ox, oy);
        } else {
            ox = rx, oy = ry; // a box is tested in the room
        }
    };
    double ox0 = 0, oy0 = 0, oxx = 0, oyx = 0, oxy = 0, oyy = 0;
    mapped(0, 0, ox0, oy0);
    mapped(1, 0, oxx, oyx);
    mapped(0, 1, oxy, oyy);
    const double ax = oxx - ox0, ay = oyx - oy0, bx = oxy - ox0, by = oyy - oy0;
    const Rect box = lm ? Rect{} : boxOf(look);
    auto whole = [](double v) { // floor, for the sizes met here
        const int i = static_cast<int>(v);
        return i - (v < i ? 1 : 0);
    };
    for (int ly = y0; ly < y1; ++ly) {
        double fx = ox0 + ax * (x0 + 0.5) + bx * (ly + 0.5);
        double fy = oy0 + ay * (x0 + 0.5) + by * (ly + 0.5);
        for (int x = x0; x < x1; x += 64) {
            const int n = std::min(64, x1 - x);
            std::uint64_t w = wm.bits(x, ly, n);
            double px = fx, py = fy;
            int at = 0;
            while (w) {
                const int next = std::countr_zero(w);
                px += ax * (next - at), py += ay * (next - at);
                at = next;
                if (lm ? lm->solid(whole(px), whole(py)) : box.contains(px, py)) return true;
                w &= w - 1;
            }
            fx += ax * n, fy += ay * n;
        }
    }
    return false;
}

} // namespace engine
