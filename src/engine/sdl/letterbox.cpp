#include "engine/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Letterbox Letterbox::fit(int outW, int outH, int roomW, int roomH) {
    Letterbox b;
    b.roomW = roomW;
    b.roomH = roomH;
    if (outW <= 0 || outH <= 0 || roomW <= 0 || roomH <= 0) return b;
    b.scale = std::min(static_cast<double>(outW) / roomW, static_cast<double>(outH) / roomH);
    b.offsetX = std::floor((outW - roomW * b.scale) / 2);
    b.offsetY = std::floor((outH - roomH * b.scale) / 2);
    return b;
}

bool Letterbox::inside(double wx, double wy) const {
    const double rx = toRoomX(wx), ry = toRoomY(wy);
    return rx >= 0 && ry >= 0 && rx < roomW && ry < roomH;
}

void Letterbox::toRoomClamped(double wx, double wy, double& rx, double& ry) const {
    // The last room pixel is the furthest a touch can reach: the right and bottom edges are
    // exclusive, like every rectangle of the game.
    rx = std::clamp(toRoomX(wx), 0.0, std::nextafter(static_cast<double>(roomW), 0.0));
    ry = std::clamp(toRoomY(wy), 0.0, std::nextafter(static_cast<double>(roomH), 0.0));
}

void initialWindowSize(int usableW, int usableH, int roomW, int roomH, int& w, int& h) {
    double scale = std::floor(usableH * 0.85 / roomH * 4) / 4;
    // A very wide room on a narrow screen must still fit across.
    while (scale > 0.5 && roomW * scale > usableW * 0.95)
        scale -= 0.25;
    scale = std::max(scale, 0.5);
    w = static_cast<int>(std::lround(roomW * scale));
    h = static_cast<int>(std::lround(roomH * scale));
}

} // namespace engine::sdl
