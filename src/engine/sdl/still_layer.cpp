#include "engine/sdl/still_layer.hpp"

#include <algorithm>

namespace engine::sdl {

bool StillLayer::same(const DrawCmd& c, const Kept& k) {
    const DrawCmd& o = k.cmd;
    return c.kind == o.kind && c.x == o.x && c.y == o.y && c.x2 == o.x2 && c.y2 == o.y2 && c.x3 == o.x3 &&
           c.y3 == o.y3 && c.ox == o.ox && c.oy == o.oy && c.xscale == o.xscale && c.yscale == o.yscale &&
           c.angle == o.angle && c.radius == o.radius && c.width == o.width && c.blur == o.blur &&
           c.dx == o.dx && c.dy == o.dy && c.alpha == o.alpha && c.sprite == o.sprite && c.font == o.font &&
           c.frame == o.frame && c.picture == o.picture && c.color.r == o.color.r && c.color.g == o.color.g &&
           c.color.b == o.color.b && c.outline == o.outline && c.text == k.text;
}

// Sprites, texts and shapes that did not move in their step; a captured picture is drawn from a
// texture of its own and is left as it is.
bool StillLayer::still(const DrawCmd& c) {
    return c.kind != DrawKind::Picture && c.dx == 0 && c.dy == 0;
}

// A pixel is drawn by a triangle whose inside holds its centre, so pieces whose boxes stay a
// pixel apart share none (as GeometryBatch reads them).
bool StillLayer::near(const Box& a, const Box& b) {
    return a.x0 < b.x1 + 1 && b.x0 < a.x1 + 1 && a.y0 < b.y1 + 1 && b.y0 < a.y1 + 1;
}

StillLayer::Choice StillLayer::frame(const DisplayList& list, std::size_t first,
                                     const std::vector<Box>& boxes, bool composed, std::vector<char>& held) {
    const std::size_t n = list.cmds.size() > first ? list.cmds.size() - first : 0;
    held.assign(n, 0);
    // How long each command has been drawn the same: matched in order against the last frame's.
    std::vector<Kept> now;
    now.reserve(n);
    std::size_t from = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCmd& c = list.cmds[first + i];
        Kept k{c, std::string(c.text), 1};
        k.cmd.text = {};
        for (std::size_t j = from; j < last_.size(); ++j)
            if (same(c, last_[j])) {
                k.frames = last_[j].frames + 1;
                from = j + 1;
                break;
            }
        now.push_back(std::move(k));
    }
    last_ = std::move(now);

    // Whether the picture still holds: every command of it drawn again, in order, with nothing
    // drawn before one of them near it.
    std::vector<Box> drawn;
    std::size_t found = 0;
    if (composed) {
        for (std::size_t i = 0; i < n; ++i) {
            const bool mine =
                found < held_.size() && same(list.cmds[first + i], held_[found]) &&
                std::none_of(drawn.begin(), drawn.end(), [&](const Box& b) { return near(b, boxes[i]); });
            if (mine) {
                held[i] = 1;
                ++found;
            } else {
                drawn.push_back(boxes[i]);
            }
        }
        if (found < held_.size()) {
            held.assign(n, 0);
            return Choice::GiveUp;
        }
        return Choice::Keep;
    }
    // What could go into a picture now: the commands that stood still long enough, unless
    // something drawn before them comes near.
    std::vector<char> could(n, 0);
    std::size_t count = 0;
    drawn.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const bool take =
            last_[i].frames >= kSteadyFrames && still(list.cmds[first + i]) && !boxes[i].onRow &&
            std::none_of(drawn.begin(), drawn.end(), [&](const Box& b) { return near(b, boxes[i]); });
        if (take) {
            could[i] = 1;
            ++count;
        } else {
            drawn.push_back(boxes[i]);
        }
    }
    // A picture is made once as many have stood still for a while (a screen whose pieces come
    // in one after another is taken when they have all come).
    stableFor_ = count == lastCount_ ? stableFor_ + 1 : 0;
    lastCount_ = count;
    if (count == 0 || stableFor_ < kSteadyFrames) return Choice::Nothing;
    held = std::move(could);
    proposed_.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (held[i]) proposed_.push_back(last_[i]);
    return Choice::Make;
}

void StillLayer::made() {
    held_ = std::move(proposed_);
    proposed_.clear();
}

} // namespace engine::sdl
