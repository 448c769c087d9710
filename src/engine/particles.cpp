/*
 * Creates, moves and draws short-lived particles, kept in one vector per layer. createEffect finds
 * or makes the layer's system and calls burst, which fills in particles with random values and
 * hands them to add. From then on onStep moves each one through stepParticle and removes those it
 * reports as spent, while onDraw paints the rest. A particle carries all its own motion and
 * fading, so the step needs no knowledge of the effect it came from.
 */
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// It must exceed the distance at which particles start outside the room: rain begins up to 40
// pixels to the left and 30 above, and would otherwise be dropped on its first step.
constexpr double kMargin = 60; // particles this far outside the room are dropped

double sizeScale(EffectSize s) {
    switch (s) {
    case EffectSize::Small:
        return 1;
    case EffectSize::Medium:
        return 1.7;
    case EffectSize::Large:
        return 2.6;
    }
    return 1;
}

int pick3(EffectSize s, int small, int medium, int large) {
    return s == EffectSize::Small ? small : s == EffectSize::Medium ? medium : large;
}

// Moves each channel the fraction f of the way to white: 55 with f = 0.6 becomes 55 + 200 * 0.6 =
// 175. With f between 0 and 1 the result stays within a byte.
Color lighter(Color c, double f) {
    auto mix = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v + (255 - v) * f)); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

// A particle that fades from `alpha` to nothing over its life.
Particle fading(Particle::Shape shape, double x, double y, double size, double alpha, int life, Color c) {
    Particle p;
    p.shape = shape;
    p.x = x, p.y = y;
    p.size = size;
    p.alpha = alpha;
    // At least one frame of life keeps the division below valid. An alpha of 0.5 over 14 frames
    // loses about 0.036 a frame.
    p.life = std::max(1, life);
    p.fade = alpha / p.life;
    p.color = c;
    return p;
}

void drawStar(Draw& d, double cx, double cy, double r, double angleDeg) {
    // Five points: a fan of ten triangles between the outer points and the inner corners.
    constexpr int kPoints = 5;
    const double inner = r * 0.45;
    for (int i = 0; i < kPoints * 2; ++i) {
        // Corners lie 36 degrees apart, starting straight up at angle 0. Even steps run from an
        // outer point to an inner corner and odd steps back out, so neighbouring triangles share
        // an edge. The sine is subtracted because y grows downward.
        const double a0 = (angleDeg + 90 + i * 36.0) * kDeg, a1 = (angleDeg + 90 + (i + 1) * 36.0) * kDeg;
        const double r0 = i % 2 == 0 ? r : inner, r1 = i % 2 == 0 ? inner : r;
        d.triangle(cx, cy, cx + r0 * std::cos(a0), cy - r0 * std::sin(a0), cx + r1 * std::cos(a1),
                   cy - r1 * std::sin(a1), false);
    }
}

} // namespace

void createEffect(World& world, EffectKind kind, double x, double y, EffectSize size, Color color,
                  EffectLayer layer) {
    ParticleSystem::of(world, layer).burst(kind, x, y, size, color);
}

ParticleSystem* ParticleSystem::find(World& world, EffectLayer layer) {
    ParticleSystem* found = nullptr;
    world.forEach<ParticleSystem>([&](ParticleSystem& s) {
        if (!found && s.layer_ == layer) found = &s;
    });
    return found;
}

ParticleSystem& ParticleSystem::of(World& world, EffectLayer layer) {
    if (ParticleSystem* s = find(world, layer)) return *s;
    ParticleSystem& s = world.create<ParticleSystem>(0, 0);
    // The layer is set only after create returns, and find tells systems apart by it, so it must
    // be in place before the next lookup.
    s.layer_ = layer;
    s.depth = layer == EffectLayer::Above ? kAboveDepth : kBelowDepth;
    return s;
}

void ParticleSystem::add(const Particle& p) {
    // At the cap new particles are silently dropped and the ones already alive stay.
    if (parts_.size() < kMaxParticles) parts_.push_back(p);
}

void ParticleSystem::burst(EffectKind kind, double px, double py, EffectSize size, Color color) {
    Random& r = world().fxRandom();
    const double s = sizeScale(size);
    const double w = world().roomWidth();
    using S = Particle::Shape;
    // Gives a random direction around the full circle and a speed in the given range. It sets only
    // the velocity, so drag and acceleration are left to each effect.
    auto outward = [&](Particle& p, double speedLo, double speedHi) {
        const double a = r.real(0, 360) * kDeg, v = r.real(speedLo, speedHi);
        p.vx = std::cos(a) * v;
        p.vy = -std::sin(a) * v;
    };
    switch (kind) {
    case EffectKind::Smoke:
        for (int i = 0, n = pick3(size, 5, 8, 12); i < n; ++i) {
            Particle p = fading(S::SoftDisc, px + r.real(-5, 5) * s, py + r.real(-5, 5) * s, r.real(3, 6) * s,
                                r.real(0.5, 0.8), r.integer(28, 45), color);
            outward(p, 0.2, 0.8);
            p.grow = 0.12 * s;
            p.drag = 0.97;
            add(p);
        }
        break;
    case EffectKind::RisingSmoke:
        for (int i = 0, n = pick3(size, 4, 7, 10); i < n; ++i) {
            Particle p = fading(S::SoftDisc, px + r.real(-4, 4) * s, py + r.real(-3, 3) * s, r.real(3, 5) * s,
                                r.real(0.45, 0.7), r.integer(45, 70), color);
            p.vx = r.real(-0.3, 0.3);
            p.vy = -r.real(0.6, 1.4);
            p.grow = 0.1 * s;
            add(p);
        }
        break;
    case EffectKind::Star: {
        Particle p = fading(S::Star, px, py, 3 * s, 1, 24, color);
        p.grow = 0.35 * s;
        // A five-pointed star looks the same after a turn of 72 degrees, so this range covers
        // every distinct starting angle.
        p.angle = r.real(0, 72);
        p.spin = r.real(-6, 6);
        add(p);
        break;
    }
    case EffectKind::Spark:
        for (int i = 0, n = pick3(size, 8, 12, 18); i < n; ++i) {
            Particle p =
                fading(S::Streak, px, py, std::max(1.0, s * 0.8), 1, r.integer(12, 20), lighter(color, 0.3));
            // The square root makes speed grow more slowly than size: a large spark, at scale 2.6,
            // starts at about 3.2 to 8.1 pixels per frame, against 2 to 5 for a small one.
            outward(p, 2 * std::sqrt(s), 5 * std::sqrt(s));
            p.drag = 0.9;
            p.length = 3;
            add(p);
        }
        break;
    case EffectKind::Flare: {
        // The halo is added before the core so that the brighter core is drawn over it. The core
        // shrinks by 0.3 of the scale a frame from 5, so its 10 frames of life run out before its
        // size does.
        Particle halo = fading(S::Disc, px, py, 4 * s, 0.5, 14, color);
        halo.grow = 1.1 * s;
        add(halo);
        Particle core = fading(S::Disc, px, py, 5 * s, 1, 10, lighter(color, 0.6));
        core.grow = -0.3 * s;
        add(core);
        break;
    }
    case EffectKind::Ring: {
        Particle p = fading(S::Ring, px, py, 4 * s, 1, 18, color);
        p.grow = 1.5 * s;
        add(p);
        break;
    }
    case EffectKind::Firework:
        for (int i = 0, n = pick3(size, 20, 32, 48); i < n; ++i) {
            Particle p =
                fading(S::Disc, px, py, r.real(1.2, 2.2) * std::sqrt(s), 1, r.integer(30, 50), color);
            outward(p, 1.5 * std::sqrt(s), 3.5 * std::sqrt(s));
            // Together with the drag this limits the fall: the downward speed settles toward 0.06
            // * 0.97 / 0.03, about 1.9 pixels per frame.
            p.ay = 0.06;
            p.drag = 0.97;
            add(p);
        }
        break;
    case EffectKind::Rain:
        for (int i = 0, n = pick3(size, 2, 4, 7); i < n; ++i) {
            // Alpha is passed as 0 and set just below, because fading would otherwise derive a
            // fade from it. The start reaches left of the room since drops drift right by 2 pixels
            // a frame.
            Particle p = fading(S::Drop, r.real(-40, w), r.real(-30, 0), 1, 0, 200, color);
            p.alpha = r.real(0.45, 0.75);
            p.fade = 0; // a drop lasts until it leaves the room
            p.vx = 2;
            p.vy = r.real(11, 14);
            p.length = r.real(0.8, 1.1);
            add(p);
        }
        break;
    case EffectKind::Snow:
        for (int i = 0, n = pick3(size, 1, 2, 4); i < n; ++i) {
            Particle p =
                fading(S::Disc, r.real(0, w), r.real(-10, 0), r.real(1.5, 3) * std::sqrt(s), 0, 900, color);
            p.alpha = r.real(0.7, 1);
            p.fade = 0; // a flake lasts until it leaves the room
            p.vy = r.real(1, 2.2);
            p.sway = r.real(0.4, 1.1);
            // A random phase keeps flakes made together from swaying in step.
            p.swayPhase = r.real(0, 360);
            add(p);
        }
        break;
    }
}

bool stepParticle(Particle& p, const Rect& room) {
    // Velocity changes before position, so acceleration and drag already count in this frame's
    // move. Drag also scales the acceleration just added.
    p.vx = (p.vx + p.ax) * p.drag;
    p.vy = (p.vy + p.ay) * p.drag;
    // Sway shifts the position directly and never builds up in vx. At 4 degrees per frame of age,
    // one swing from side to side and back takes 90 frames.
    p.x += p.vx + (p.sway != 0 ? p.sway * std::sin((p.swayPhase + p.age * 4.0) * kDeg) : 0);
    p.y += p.vy;
    p.size += p.grow;
    p.alpha -= p.fade;
    p.angle += p.spin;
    ++p.age;
    // The margin is measured from the particle's centre, whatever its size. Age has already been
    // raised, so a particle with a life of 1 is spent on its first step.
    return p.age < p.life && p.alpha > 0 && p.size > 0 && p.x >= room.left - kMargin &&
           p.x <= room.right + kMargin && p.y >= room.top - kMargin && p.y <= room.bottom + kMargin;
}

void drawParticle(Draw& d, const Particle& p) {
    using S = Particle::Shape;
    const double a = std::clamp(p.alpha, 0.0, 1.0);
    d.setColor(p.color);
    d.setAlpha(a);
    switch (p.shape) {
    case S::Disc:
        d.circle(p.x, p.y, p.size, false);
        break;
    case S::SoftDisc:
        // A faint wide disc under a denser small one reads as a soft puff.
        d.setAlpha(a * 0.45);
        d.circle(p.x, p.y, p.size * 1.35, false);
        d.setAlpha(a);
        d.circle(p.x, p.y, p.size * 0.8, false);
        break;
    case S::Star:
        drawStar(d, p.x, p.y, p.size, p.angle);
        break;
    case S::Ring:
        d.circle(p.x, p.y, p.size, true);
        break;
    case S::Streak:
    case S::Drop:
        // The tail points back along the current velocity, so it shortens as drag slows the
        // particle. A spark with length 3 moving at 4 pixels per frame is 12 pixels long.
        d.line(p.x, p.y, p.x - p.vx * p.length, p.y - p.vy * p.length, p.size);
        break;
    }
}

void ParticleSystem::onStep() {
    const Rect room{0, 0, static_cast<double>(world().roomWidth()),
                    static_cast<double>(world().roomHeight())};
    // The index stays put after a removal, because the particle moved into the gap has not been
    // stepped yet.
    for (std::size_t i = 0; i < parts_.size();) {
        if (stepParticle(parts_[i], room)) {
            ++i;
        } else {
            // Order among particles does not matter: move the last one into the gap.
            parts_[i] = parts_.back();
            parts_.pop_back();
        }
    }
}

void ParticleSystem::onDraw(Draw& d) {
    if (parts_.empty()) return;
    // drawParticle leaves its own colour and alpha set, so one guard covers the whole loop.
    const DrawStateGuard keep(d, DrawStateGuard::kColorAlpha);
    for (const Particle& p : parts_)
        drawParticle(d, p);
}

void ParticleSystem::describe(nlohmann::ordered_json& out) const {
    out["layer"] = layer_ == EffectLayer::Above ? "above" : "below";
    out["particles"] = parts_.size();
}

} // namespace engine
