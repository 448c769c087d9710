#pragma once
// Triangles for the drawn shapes, in room pixels. Filled shapes are fans or quads; outlines are
// bands one room pixel wide lying inside the shape, so an outlined and a filled rectangle of
// the same corners cover the same area's edge. `scale` (output pixels per room pixel) decides
// how finely curves are cut and keeps hairlines at least one output pixel wide.
#include <vector>

#include "engine/display_list.hpp"
#include "engine/sdl/geometry_batch.hpp"

namespace engine::sdl {

struct ShapeMesh {
    std::vector<Point2> pos;
    std::vector<int> idx;
    int triangleCount() const { return static_cast<int>(idx.size() / 3); }
};

// The mesh of a Rect, RoundRect, Triangle, Line or Circle command (empty for other kinds).
ShapeMesh shapeMesh(const DrawCmd& c, double scale);

// Segments for a curve of radius r (room pixels) at the output scale.
int curveSegments(double radius, double scale);

} // namespace engine::sdl
