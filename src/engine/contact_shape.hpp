#pragma once
// A sprite frame as it stands in the room for contact: where, which frame, how scaled and turned.
// Two shapes touch where their drawn ink does: first their bounds must meet, then a solid pixel of
// one must lie on a solid pixel of the other. A sprite without contact masks is solid all over its
// mask rectangle (its bounding box).
#include "engine/contact_mask.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"

namespace engine {

struct ContactShape {
    Sprite sprite = nullptr; // the sprite whose masks count (an instance's mask sprite, if it has one)
    int frame = 0;           // the frame drawn: a whole index into the sprite's frames
    double x = 0, y = 0, xscale = 1, yscale = 1;
    double angle = 0; // degrees counter-clockwise, as drawn; the bounding box of a maskless sprite ignores it

    // The frame's contact mask; nullptr when the sprite has none (it is solid over its box).
    const ContactMask* mask() const;
    // The room rectangle that holds every solid pixel: the mask's bounds placed as drawn, or the
    // bounding box. Empty for a frame with no solid pixel.
    Rect bounds() const;
    // Whether the room point lies on a solid pixel.
    bool solidAt(double rx, double ry) const;
    bool touches(const ContactShape& other) const;
};

} // namespace engine
