/*
 * Turns one draw command into triangles: a list of points and a list of indexes into it, three per
 * triangle. shapeMesh chooses the form by kind, and the helpers append to the same mesh, so a
 * shape can be built from several parts. Coordinates stay in the command's units, with y pointing
 * down; the scale decides only how thin lines may get and how finely curves are cut.
 */
#include "engine/sdl/shape_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {

namespace {

void addQuad(ShapeMesh& m, Point2 a, Point2 b, Point2 c, Point2 d) { // a b / c d
    // Taken before the insert, so the indexes point at this quad's own corners. With 4 points
    // present they are 4, 5, 6 and 6, 5, 7, two triangles sharing the diagonal from b to c.
    const int base = static_cast<int>(m.pos.size());
    m.pos.insert(m.pos.end(), {a, b, c, d});
    for (int k : {0, 1, 2, 2, 1, 3})
        m.idx.push_back(base + k);
}

Point2 pt(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A band of width w centred on the segment from (x1, y1) to (x2, y2).
void addSegment(ShapeMesh& m, double x1, double y1, double x2, double y2, double w) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    // A segment without length has no direction, and dividing by it would fail, so nothing is
    // added.
    if (len <= 0) return;
    // The normal scaled to half the width: from (0, 0) to (10, 0) with width 2 it is (0, 1), so
    // the band covers y from -1 to 1.
    const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    addQuad(m, pt(x1 + nx, y1 + ny), pt(x2 + nx, y2 + ny), pt(x1 - nx, y1 - ny), pt(x2 - nx, y2 - ny));
}

// A closed outline: a ring between `outer` and `inner`, which have the same number of points.
void addRing(ShapeMesh& m, const std::vector<Point2>& outer, const std::vector<Point2>& inner) {
    const int n = static_cast<int>(outer.size());
    const int base = static_cast<int>(m.pos.size());
    m.pos.insert(m.pos.end(), outer.begin(), outer.end());
    m.pos.insert(m.pos.end(), inner.begin(), inner.end());
    for (int i = 0; i < n; ++i) {
        // The last point joins back to the first: with n = 4 and i = 3 the indexes are 3, 0, 7 and
        // 7, 0, 4.
        const int j = (i + 1) % n;
        for (int k : {i, j, n + i, n + i, j, n + j})
            m.idx.push_back(base + k);
    }
}

// A filled convex polygon as a fan around its first point.
void addFan(ShapeMesh& m, const std::vector<Point2>& poly) {
    const int base = static_cast<int>(m.pos.size());
    m.pos.insert(m.pos.end(), poly.begin(), poly.end());
    // Gives two triangles fewer than there are points, and none for fewer than three points.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
        for (int k : {0, i, i + 1})
            m.idx.push_back(base + k);
}

// The outline of a rectangle with rounded corners of radius r, inset by `inset`, clockwise on
// screen, `seg` segments a corner (r = 0 gives the four corners).
std::vector<Point2> roundedPath(double l, double t, double r_, double b, double r, double inset, int seg) {
    l += inset, t += inset, r_ -= inset, b -= inset;
    // The radius shrinks with the inset, so while it stays above 0 the inner arcs keep the outer
    // arcs' centres and the band has an even width.
    r = std::max(0.0, r - inset);
    std::vector<Point2> out;
    // Corners run top right, bottom right, bottom left, top left, each turning 90 degrees from its
    // start angle. The first goes from straight up to straight right.
    const double cx[4] = {r_ - r, r_ - r, l + r, l + r};
    const double cy[4] = {t + r, b - r, b - r, t + r};
    const double start[4] = {-90, 0, 90, 180}; // screen angles, y pointing down
    for (int corner = 0; corner < 4; ++corner) {
        // A rounded corner gives seg + 1 points, both ends included; a sharp one gives a single
        // point.
        const int n = r > 0 ? seg : 0;
        for (int i = 0; i <= n; ++i) {
            const double a =
                (start[corner] + 90.0 * (n ? i / static_cast<double>(n) : 0)) * std::numbers::pi / 180;
            out.push_back(pt(cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a)));
            if (!n) break;
        }
    }
    return out;
}

std::vector<Point2> circlePath(double x, double y, double r, int seg) {
    std::vector<Point2> out;
    for (int i = 0; i < seg; ++i) {
        const double a = 2 * std::numbers::pi * i / seg;
        out.push_back(pt(x + r * std::cos(a), y + r * std::sin(a)));
    }
    return out;
}

} // namespace

// About one segment for every two pixels of radius on screen: radius 100 at scale 2 gives 100.
// Radius 10 at scale 1 would give 5 and is raised to 12, so small circles still look round.
int curveSegments(double radius, double scale) {
    return std::clamp(static_cast<int>(std::ceil(radius * scale * 0.5)), 12, 160);
}

ShapeMesh shapeMesh(const DrawCmd& c, double scale) {
    ShapeMesh m;
    // At least one unit, and at least one output pixel when the picture is shrunk: at scale 0.5 it
    // is 2 units.
    const double hair = scale > 0 ? std::max(1.0, 1.0 / scale) : 1.0; // an outline's width
    switch (c.kind) {
    case DrawKind::Rect:
    case DrawKind::RoundRect: {
        // The two corners may come in either order.
        const double l = std::min(c.x, c.x2), r = std::max(c.x, c.x2);
        const double t = std::min(c.y, c.y2), b = std::max(c.y, c.y2);
        // Capped at half the size, so opposite sides of a thin box meet instead of crossing: a box
        // 1 wide gets sides of 0.5.
        const double w = std::min(hair, (r - l) / 2), h = std::min(hair, (b - t) / 2);
        double rad =
            c.kind == DrawKind::RoundRect ? std::clamp(c.radius, 0.0, std::min(r - l, b - t) / 2) : 0;
        if (rad <= 0) {
            if (!c.outline) {
                addQuad(m, pt(l, t), pt(r, t), pt(l, b), pt(r, b));
            } else {
                // Top and bottom take the full width and the sides fill only the height between
                // them, so no area is covered twice, which would show in a see-through colour.
                addQuad(m, pt(l, t), pt(r, t), pt(l, t + h), pt(r, t + h));
                addQuad(m, pt(l, b - h), pt(r, b - h), pt(l, b), pt(r, b));
                addQuad(m, pt(l, t + h), pt(l + w, t + h), pt(l, b - h), pt(l + w, b - h));
                addQuad(m, pt(r - w, t + h), pt(r, t + h), pt(r - w, b - h), pt(r, b - h));
            }
            break;
        }
        // A corner is a quarter of a circle: radius 8 at scale 1 gives 12 segments around, so 3 a
        // corner.
        const int seg = std::max(3, curveSegments(rad, scale) / 4);
        auto outer = roundedPath(l, t, r, b, rad, 0, seg);
        if (c.outline)
            addRing(m, outer, roundedPath(l, t, r, b, rad, std::min(w, h), seg));
        else
            addFan(m, outer);
        break;
    }
    case DrawKind::Triangle:
        if (!c.outline) {
            addFan(m, {pt(c.x, c.y), pt(c.x2, c.y2), pt(c.x3, c.y3)});
        } else {
            // These bands are centred on the edges, so half their width lies outside the triangle,
            // whereas rectangle and circle outlines stay inside the shape.
            addSegment(m, c.x, c.y, c.x2, c.y2, hair);
            addSegment(m, c.x2, c.y2, c.x3, c.y3, hair);
            addSegment(m, c.x3, c.y3, c.x, c.y, hair);
        }
        break;
    case DrawKind::Line:
        // Kept at least one output pixel wide, though it may be under one unit: width 0.1 at scale
        // 4 becomes 0.25.
        addSegment(m, c.x, c.y, c.x2, c.y2, std::max(c.width, scale > 0 ? 1.0 / scale : 1.0));
        break;
    case DrawKind::Circle: {
        if (c.radius <= 0) break;
        const int seg = curveSegments(c.radius, scale);
        // Both circles use the same segment count, as addRing needs. A radius below the outline's
        // width puts the inner circle at the centre, and the ring becomes a full disc.
        auto outer = circlePath(c.x, c.y, c.radius, seg);
        if (c.outline)
            addRing(m, outer, circlePath(c.x, c.y, std::max(0.0, c.radius - hair), seg));
        else
            addFan(m, outer);
        break;
    }
    // Other kinds give an empty mesh.
    default:
        break;
    }
    return m;
}

} // namespace engine::sdl
