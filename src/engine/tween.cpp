#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/world.hpp"

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;

double bounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The usual elastic curve ends a hair off 1 (2^-10 times a sine); a small linear correction
// makes it meet both ends exactly, so the in, out and in-out forms join without a jump.
double elasticOut(double t) {
    auto raw = [](double u) { return std::pow(2, -10 * u) * std::sin((u * 10 - 0.75) * (2 * kPi / 3)) + 1; };
    return raw(t) - t * (raw(1) - 1);
}

} // namespace

double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Every curve is pinned at its ends: the formulas of back and elastic curves leave tiny
    // rounding errors there, and a tween must land exactly on its end value.
    if (t == 0) return 0;
    if (t == 1) return 1;
    constexpr double back = 1.70158, backInOut = back * 1.525;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        return 1 - (1 - t) * (1 - t);
    case Ease::QuadInOut:
        return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::CubicIn:
        return t * t * t;
    case Ease::CubicOut:
        return 1 - std::pow(1 - t, 3);
    case Ease::CubicInOut:
        return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::BackIn:
        return (back + 1) * t * t * t - back * t * t;
    case Ease::BackOut:
        return 1 + (back + 1) * std::pow(t - 1, 3) + back * std::pow(t - 1, 2);
    case Ease::BackInOut:
        return t < 0.5 ? std::pow(2 * t, 2) * ((backInOut + 1) * 2 * t - backInOut) / 2
                       : (std::pow(2 * t - 2, 2) * ((backInOut + 1) * (t * 2 - 2) + backInOut) + 2) / 2;
    case Ease::ElasticIn:
        return 1 - elasticOut(1 - t);
    case Ease::ElasticOut:
        return elasticOut(t);
    case Ease::ElasticInOut:
        return t < 0.5 ? (1 - elasticOut(1 - 2 * t)) / 2 : (1 + elasticOut(2 * t - 1)) / 2;
    case Ease::BounceIn:
        return 1 - bounceOut(1 - t);
    case Ease::BounceOut:
        return bounceOut(t);
    case Ease::BounceInOut:
        return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    case Ease::SineIn:
        return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut:
        return std::sin(t * kPi / 2);
    case Ease::SineInOut:
        return -(std::cos(kPi * t) - 1) / 2;
    }
    return t;
}

Tween& Tween::start(Instance& target, TweenProperty prop, std::optional<double> from, double to,
                    double seconds, Ease curve) {
    World& w = target.world();
    Tween& t = w.create<Tween>(0, 0);
    t.visible = false;
    t.target_ = target.id();
    t.from_ = from ? *from : prop.get(target);
    t.to_ = to;
    t.frames_ = std::max(0.0, seconds * w.roomSpeed());
    t.curve_ = curve;
    t.prop_ = std::move(prop);
    // The start value shows in the frame that made the tween; a tween of no length lands at once.
    if (t.frames_ <= 0) {
        t.done_ = true;
        t.prop_.set(target, t.to_);
        t.destroy();
    } else {
        t.prop_.set(target, t.from_);
    }
    return t;
}

void Tween::stopAll(World& world, const Instance& target) {
    world.forEach<Tween>([&](Tween& t) {
        if (t.target_ == target.id()) t.destroy();
    });
}

void Tween::onStep() {
    Instance* target = world().find(target_);
    if (!target) {
        destroy(); // the target is gone: nothing left to move
        return;
    }
    elapsed_ += 1;
    if (elapsed_ >= frames_) {
        done_ = true;
        prop_.set(*target, to_);
        destroy();
        if (onFinish) onFinish(*target);
        return;
    }
    prop_.set(*target, from_ + (to_ - from_) * ease(curve_, elapsed_ / frames_));
}

void Tween::describe(nlohmann::ordered_json& out) const {
    out["target"] = target_;
    out["from"] = from_;
    out["to"] = to_;
    out["frames"] = frames_;
    out["elapsed"] = elapsed_;
}

} // namespace engine
