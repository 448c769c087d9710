#include "stages/desert/desert_camel.hpp"

#include <algorithm>

#include "engine/draw.hpp"

namespace game {

double DesertCamel::perspective(double py) {
    const double t = std::clamp((py - kCrestY) / (kFootY - kCrestY), 0.0, 1.0);
    return kFarScale + (1 - kFarScale) * t;
}

double DesertCamel::overTheCrest(double py) {
    return std::clamp((py - kCrestY) / 12.0, 0.0, 1.0);
}

void DesertCamel::stand(const char* spriteName) {
    show(spriteName);
    depth = kNear; // on the dune's face, in front of the town and the tree
}

// The camel's images face right; walking left, it is drawn mirrored. Drawing only: the camel's
// own scale (and box) stay as they are.
void DesertCamel::onDraw(engine::Draw& d) {
    if (!sprite) return;
    const double s = perspective(y);
    const double facing = hspeed < 0 ? -1 : 1;
    d.spriteExt(sprite, frame, x, y, facing * s * xscale, s * yscale, angle, blend, alpha * overTheCrest(y));
}

} // namespace game
