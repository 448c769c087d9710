/*
 * Turns drawing calls into commands at the end of the frame's list. Each one is started by add,
 * which stamps the current motion, and then filled with the call's arguments and, for text and
 * shapes, the colour and alpha of the shared state. Those values are copied at the call, so later
 * state changes leave earlier commands alone. Text is first split into lines, and each line that
 * isn't empty becomes a command of its own.
 */
#include "engine/draw.hpp"

namespace engine {

DrawCmd& Draw::add(DrawKind kind) {
    // Copied from a ready command and filled in place (sprites are most of a frame): a copy is a
    // few wide moves, where a command built empty is cleared word by word first.
    static constexpr DrawCmd kFresh{};
    // The reference holds only until the next add, which may move the whole vector; callers finish
    // one command before starting another.
    DrawCmd& c = list_.cmds.emplace_back(kFresh);
    c.kind = kind;
    c.dx = dx_;
    c.dy = dy_;
    return c;
}

void Draw::sprite(Sprite s, double frame, double x, double y) {
    spriteExt(s, frame, x, y, 1, 1, 0, colors::white, state_.alpha);
}

void Draw::spriteExt(Sprite s, double frame, double x, double y, double xscale, double yscale, double angle,
                     Color blend, double alpha) {
    if (!s || s->frames.empty()) return;
    DrawCmd& c = add(DrawKind::Sprite);
    c.sprite = s;
    const int n = s->frameCount();
    // The fraction is cut off, so 2.9 shows frame 2. With 4 frames, 9 wraps to 1, and -1 gives a
    // remainder of -1, lifted to 3.
    int f = static_cast<int>(frame);
    if (f < 0 || f >= n) { // nearly always in range already: the division only when it is not
        f %= n;
        if (f < 0) f += n;
    }
    c.frame = f;
    c.x = x;
    c.y = y;
    c.xscale = xscale;
    c.yscale = yscale;
    c.angle = angle;
    c.color = blend;
    c.alpha = alpha;
}

void Draw::text(double x, double y, std::string_view str) {
    textExt(x, y, str, -1, -1);
}

void Draw::textExt(double x, double y, std::string_view str, double lineSep, double maxWidth) {
    emitLines(x, y, measure_.wrap(state_.font, str, maxWidth), lineSep, 1, 1, 0);
}

void Draw::textTransformed(double x, double y, std::string_view str, double xscale, double yscale,
                           double angle) {
    emitLines(x, y, splitLines(str), -1, xscale, yscale, angle);
}

// Lines are placed by offsets from the anchor, which all of them share as x and y. The offsets are
// left unscaled, with the scale and angle carried beside them in the command.
void Draw::emitLines(double x, double y, const std::vector<std::string>& lines, double lineSep, double xscale,
                     double yscale, double angle) {
    const Font* font = state_.font;
    if (!font) return;
    const double lh = lineSep >= 0 ? lineSep : measure_.lineHeight(font);
    const double total = lh * static_cast<double>(lines.size());
    // Three lines of height 20 set to Middle give a top of -30, so they start at -30, -10 and 10.
    double top = 0;
    if (state_.valign == VAlign::Middle) top = -total / 2;
    if (state_.valign == VAlign::Bottom) top = -total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue; // an empty line takes its room and draws nothing
        // Each line is measured by itself, so centred or right-aligned lines of different widths
        // each get their own left edge.
        const double w = measure_.lineWidth(font, lines[i]);
        double left = 0;
        if (state_.halign == HAlign::Center) left = -w / 2;
        if (state_.halign == HAlign::Right) left = -w;
        DrawCmd& c = add(DrawKind::Text);
        c.x = x;
        c.y = y;
        c.ox = left;
        c.oy = top + lh * static_cast<double>(i);
        c.xscale = xscale;
        c.yscale = yscale;
        c.angle = angle;
        c.color = state_.color;
        c.alpha = state_.alpha;
        c.font = font;
        // The lines vector may be a temporary of the caller, so the command must view the list's
        // copy of the characters.
        c.text = list_.keepText(lines[i]);
    }
}

namespace {
DrawCmd& shape(DrawCmd& c, const DrawState& s) {
    c.color = s.color;
    c.alpha = s.alpha;
    return c;
}
} // namespace

void Draw::rect(double x1, double y1, double x2, double y2, bool outline) {
    auto& c = shape(add(DrawKind::Rect), state_);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.outline = outline;
}

void Draw::roundRect(double x1, double y1, double x2, double y2, double radius, bool outline) {
    auto& c = shape(add(DrawKind::RoundRect), state_);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.radius = radius, c.outline = outline;
}

void Draw::triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    auto& c = shape(add(DrawKind::Triangle), state_);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.x3 = x3, c.y3 = y3, c.outline = outline;
}

void Draw::line(double x1, double y1, double x2, double y2, double width) {
    auto& c = shape(add(DrawKind::Line), state_);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.width = width;
}

void Draw::circle(double x, double y, double radius, bool outline) {
    auto& c = shape(add(DrawKind::Circle), state_);
    c.x = x, c.y = y, c.radius = radius, c.outline = outline;
}

// The index is read before the push, when the size is still the place the new picture will take.
// The list shares ownership, so the captured frame lives at least as long as the list holds it.
// Alpha comes from the argument, not from the current state.
void Draw::picture(std::shared_ptr<const DisplayList> pic, double x, double y, double blur, double alpha) {
    DrawCmd& c = add(DrawKind::Picture);
    c.picture = static_cast<int>(list_.pictures.size());
    list_.pictures.push_back(std::move(pic));
    c.x = x, c.y = y, c.blur = blur, c.alpha = alpha;
}

} // namespace engine
