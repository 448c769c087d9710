/*
 * Covers the screen, changes the room behind the cover and uncovers it again. goToRoomWith creates
 * the instance; onBeginStep counts t_ up to half_ and then asks the world for the room, and
 * onRoomStart turns the phase round. onDrawEnd only reads this state, through coverage(), so each
 * effect follows the same timing.
 */
#include "engine/transition.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
// In front of every instance of either room.
constexpr double kTransitionDepth = -1e12;
constexpr int kIrisSegments = 48;
} // namespace

Transition& Transition::goToRoomWith(World& world, const RoomDef& room, TransitionEffect effect,
                                     double frames, Color color) {
    if (Transition* running = world.first<Transition>()) return *running;
    Transition& t = world.create<Transition>(0, 0);
    t.room_ = &room;
    t.effect_ = effect;
    t.color_ = color;
    // 30 frames give halves of 15. The minimum of 1 keeps coverage() from dividing by zero when
    // `frames` is 0.
    t.half_ = std::max(1.0, frames / 2);
    t.persistent = true;
    t.blocksInput = true;
    t.depth = kTransitionDepth;
    return t;
}

bool Transition::running(World& world) {
    return world.exists<Transition>();
}

double Transition::coverage() const {
    const double p = std::clamp(t_ / half_, 0.0, 1.0);
    return phase_ == Phase::Covering ? p : 1 - p;
}

void Transition::onBeginStep() {
    if (phase_ == Phase::Covering) {
        if (asked_) return; // fully covered, waiting for the room change at the end of this frame
        t_ += 1;
        // With 5 frames a half is 2.5, so the third step gets there and t_ is cut back from 3 to
        // 2.5.
        if (t_ >= half_) {
            t_ = half_;
            asked_ = true;
            world().gotoRoom(*room_);
        }
        return;
    }
    t_ += 1;
    if (t_ >= half_) destroy();
}

void Transition::onRoomStart() {
    // Room starts that come before this transition has asked for its room do not turn it round.
    if (!asked_ || phase_ != Phase::Covering) return;
    phase_ = Phase::Uncovering;
    // Uncovering at 0 is still a coverage of 1, so the new room starts out fully hidden.
    t_ = 0;
}

void Transition::onDrawEnd(Draw& d) {
    const double c = coverage();
    if (c <= 0) return;
    const double w = world().roomWidth(), h = world().roomHeight();
    const DrawStateGuard keep(d, DrawStateGuard::kColorAlpha);
    d.setColor(color_);
    switch (effect_) {
    case TransitionEffect::Fade:
        d.setAlpha(c);
        d.rect(0, 0, w, h, false);
        break;
    case TransitionEffect::Slide:
        d.setAlpha(1);
        // Comes in from the right while covering, goes out to the left while uncovering.
        if (phase_ == Phase::Covering)
            d.rect(w * (1 - c), 0, w, h, false);
        else
            d.rect(0, 0, w * c, h, false);
        break;
    case TransitionEffect::Iris: {
        d.setAlpha(1);
        const double cx = w / 2, cy = h / 2;
        // hypot reaches the corners, but the ring's outer edge is straight between its points and
        // dips inside the circle. In a 640 by 480 room the corners are 400 away, and the edge at
        // 402 dips by about 0.9, so they stay covered.
        const double outer = std::hypot(cx, cy) + 2;
        const double r = outer * (1 - c);
        if (r <= 0.5) {
            d.rect(0, 0, w, h, false);
            break;
        }
        // The ring between the opening and the screen's corners, as quads of two triangles.
        constexpr double step = 2 * std::numbers::pi / kIrisSegments;
        for (int i = 0; i < kIrisSegments; ++i) {
            const double a0 = i * step, a1 = (i + 1) * step;
            const double ix0 = cx + r * std::cos(a0), iy0 = cy + r * std::sin(a0);
            const double ix1 = cx + r * std::cos(a1), iy1 = cy + r * std::sin(a1);
            const double ox0 = cx + outer * std::cos(a0), oy0 = cy + outer * std::sin(a0);
            const double ox1 = cx + outer * std::cos(a1), oy1 = cy + outer * std::sin(a1);
            d.triangle(ix0, iy0, ox0, oy0, ox1, oy1, false);
            d.triangle(ix0, iy0, ox1, oy1, ix1, iy1, false);
        }
        break;
    }
    }
}

void Transition::describe(nlohmann::ordered_json& out) const {
    out["effect"] = static_cast<int>(effect_);
    out["phase"] = phase_ == Phase::Covering ? "covering" : "uncovering";
    out["coverage"] = coverage();
    out["room"] = room_ ? room_->name : "";
}

} // namespace engine
