#include "stages/scenery/o_cloud.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw.hpp"

namespace game {

void o_cloud::onCreate() {
    sprite = world().sprite("spr_cloud01");
    animSpeed = 0;
    depth = kDepth;
    hspeed = kSpeed;
}

// Clouds start beyond the right edge; the notice comes only once a cloud has been inside the room,
// so this is its leaving on the left.
void o_cloud::onOutsideRoom() {
    destroy();
}

namespace {
constexpr engine::Color kRainCloud{150, 158, 176};
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}
} // namespace

void o_cloud::onDraw(engine::Draw& d) {
    if (!sprite) return;
    const double t = std::clamp(gloom, 0.0, 1.0);
    const engine::Color c{mix(tint.r, kRainCloud.r, t), mix(tint.g, kRainCloud.g, t),
                          mix(tint.b, kRainCloud.b, t)};
    d.spriteExt(sprite, frame, x, y, xscale, yscale, angle, c, alpha);
}

} // namespace game
