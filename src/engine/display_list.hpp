#pragma once
// What one frame draws, in order. Draw events write commands here and never touch the screen;
// a backend renders the list, and tests read it (positions, texts, colours) without pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/font.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"

namespace engine {

struct DisplayList;

enum class DrawKind {
    Sprite,        // sprite frame at (x, y) with scales, angle, blend colour, alpha
    Text,          // one line of text; (x, y) is the anchor, (ox, oy) the line's top-left from it, unscaled
    Rect,          // (x, y)-(x2, y2)
    RoundRect,     // (x, y)-(x2, y2), corner radius `radius`
    Triangle,      // (x, y), (x2, y2), (x3, y3)
    Line,          // (x, y)-(x2, y2), `width` pixels wide
    Circle,        // centre (x, y), radius `radius`
    Picture,       // a captured frame (`picture`) drawn at (x, y), blurred by `blur` pixels (0 = sharp)
};

struct DrawCmd {
    DrawKind kind = DrawKind::Sprite;
    double x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    double ox = 0, oy = 0;
    double xscale = 1, yscale = 1, angle = 0; // angle in degrees counter-clockwise
    double radius = 0, width = 1, blur = 0;
    bool outline = false;
    Color color = colors::white;
    double alpha = 1;
    Sprite sprite = nullptr;
    int frame = 0;
    const Font* font = nullptr;
    std::string text;
    std::shared_ptr<const DisplayList> picture;
};

struct DisplayList {
    Color clearColor = colors::black;
    std::vector<DrawCmd> cmds;
    void clear() { cmds.clear(); }
};

} // namespace engine
