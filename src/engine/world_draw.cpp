// The world's draw phase: the frame's display list, in draw order, every command with the step
// motion of the instance that drew it; and the debug overlay.
#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

// How far an instance moved in this frame's step, for a window that shows moments between two
// steps; none when it jumped rather than moved. It jumped when it was created in this frame, or
// when its own speed leaves more than kJumpPx of the move unexplained: a wrap from one edge to the
// other, a teleport. What is carried along by others (a flame on its rocket, an insect closing in
// on the balloon) moves a few pixels a step beyond its own speed and is drawn moving.
Motion World::stepMotion(const Instance& i) const {
    constexpr double kJumpPx = 40;
    if (i.born_ == frame_) return {};
    const double dx = i.x - i.xprevious, dy = i.y - i.yprevious;
    const double ux = dx - i.hspeed, uy = dy - i.vspeed;
    if (ux * ux + uy * uy > kJumpPx * kJumpPx) return {};
    return {dx, dy};
}

// Higher depth draws first; equal depth in creation order. Draw end runs after every draw. Every
// command carries the motion of the instance that drew it (DrawCmd::dx, dy); the background's
// tiles carry its scrolling, with a tile more on the side it scrolls from, so that drawn a part of
// a step back they still cover the room.
void World::drawPhase() {
    if (back_.use_count() > 1) back_ = std::make_shared<DisplayList>();
    DisplayList& list = *back_;
    list.clear();
    list.clearColor = room_ ? room_->backgroundColor : colors::black;
    Draw d(list, drawState_, *metrics_);
    if (background_.sprite && background_.visible) {
        const Sprite bg = background_.sprite;
        const double step = background_.hspeed;
        double bx = background_.x;
        if (step != 0 && bg->width > 0) {
            bx = std::fmod(bx, bg->width);
            if (bx > 0) bx -= bg->width;
            if (step < 0) bx -= bg->width;
            d.setMotion(step, 0);
            for (double tx = bx; tx < roomWidth() + std::max(step, 0.0); tx += bg->width)
                d.spriteExt(bg, 0, tx + bg->originX, bg->originY, 1, 1, 0, colors::white, 1);
            d.setMotion(0, 0);
        } else {
            d.spriteExt(bg, 0, bg->originX, bg->originY, 1, 1, 0, colors::white, 1);
        }
    }
    sortDrawOrder();
    static thread_local std::vector<std::pair<Instance*, Motion>> order;
    order.clear();
    for (Instance* p : drawOrder_)
        if (!p->destroyed_ && !p->frozen && p->visible) order.emplace_back(p, stepMotion(*p));
    for (auto [i, m] : order)
        if (i->alive()) {
            d.setMotion(m.dx, m.dy);
            i->onDraw(d);
        }
    for (auto [i, m] : order)
        if (i->alive()) {
            d.setMotion(m.dx, m.dy);
            i->onDrawEnd(d);
        }
    d.setMotion(0, 0);
    drawOverlays(d);
    std::swap(front_, back_);
}

// The draw order of the last frame, brought up to date: newcomers join at the end (they are the
// latest created) and an insertion sort moves whatever changed depth. The order is nearly always
// as it was, so this costs a pass over the instances rather than a sort.
void World::sortDrawOrder() {
    const std::size_t known = drawOrder_.size();
    for (auto it = instances_.end(); it != instances_.begin() && (*(it - 1))->order_ >= drawOrderNext_;)
        --it, drawOrder_.push_back(it->get());
    std::reverse(drawOrder_.begin() + static_cast<std::ptrdiff_t>(known), drawOrder_.end());
    drawOrderNext_ = nextOrder_;
    auto before = [](const Instance* a, const Instance* b) {
        return a->depth > b->depth || (a->depth == b->depth && a->order_ < b->order_);
    };
    for (std::size_t k = 1; k < drawOrder_.size(); ++k) {
        Instance* p = drawOrder_[k];
        std::size_t j = k;
        for (; j > 0 && before(p, drawOrder_[j - 1]); --j)
            drawOrder_[j] = drawOrder_[j - 1];
        drawOrder_[j] = p;
    }
}

void World::drawOverlays(Draw& d) {
    if (!debugOverlay) return;
    const DrawStateGuard keep(d);
    d.setAlpha(1);
    d.setColor(colors::red);
    int n = 0;
    for (auto& p : instances_) {
        if (p->destroyed_) continue;
        ++n;
        if (p->sprite || p->mask) {
            Rect b = p->bbox();
            d.rect(b.left, b.top, b.right, b.bottom, true);
        }
    }
    if (const Font* f = drawState_.font) {
        d.setFont(f);
        d.setHalign(HAlign::Left);
        d.setValign(VAlign::Top);
        d.setColor(colors::yellow);
        d.text(4, roomHeight() - 20.0,
               "frame " + std::to_string(frame_) + "  instances " + std::to_string(n));
    }
}

} // namespace engine
