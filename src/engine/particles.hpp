#pragma once
// Built-in one-shot particle effects: smoke, rising smoke, star, spark, flare, ring, firework,
// rain and snow, each small, medium or large, in a colour, drawn above or below the instances.
//
// Each layer of a world has one particle system, an instance made on demand that lives as long
// as its room; it steps and draws every live particle as plain shapes (circles, stars made of
// triangles, lines). Rain and snow are bursts of a few drops or flakes that enter along the
// room's top edge anywhere across its width (their point is not used); weather adds one burst
// every frame. All chance in an effect's look comes from the world's cosmetic generator
// (World::fxRandom), never from the logic generator, so effects can never change how a session
// plays.
#include <cstddef>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/instance.hpp"
#include "engine/type_info.hpp"

namespace engine {

class World;

enum class EffectKind { Smoke, RisingSmoke, Star, Spark, Flare, Ring, Firework, Rain, Snow };
enum class EffectSize { Small, Medium, Large };
enum class EffectLayer { Above, Below };

// Adds one burst of an effect at (x, y).
void createEffect(World& world, EffectKind kind, double x, double y, EffectSize size, Color color,
                  EffectLayer layer = EffectLayer::Above);

struct Particle {
    enum class Shape { Disc, SoftDisc, Star, Streak, Ring, Drop };
    Shape shape = Shape::Disc;
    double x = 0, y = 0, vx = 0, vy = 0;
    double ax = 0, ay = 0; // acceleration, pixels per frame²
    double drag = 1;       // speed kept from one frame to the next
    double size = 1, grow = 0;
    double alpha = 1, fade = 0;
    double angle = 0, spin = 0;
    double sway = 0, swayPhase = 0; // sideways drift (snow), pixels per frame
    double length = 0;              // streaks and drops
    int age = 0, life = 30;
    Color color = colors::white;
};

// Moves a particle on by one frame; false once it is spent (its life, opacity or size are used
// up, or it has left `room` by a margin).
bool stepParticle(Particle& p, const Rect& room);
// Draws one particle in its colour and opacity (the current colour and alpha are changed).
void drawParticle(Draw& d, const Particle& p);

class ParticleSystem : public Instance {
    OVRA_OBJECT(ParticleSystem, Instance)
public:
    static constexpr std::size_t kMaxParticles = 3000;
    static constexpr double kAboveDepth = -10000; // in front of the play, behind floating messages
    static constexpr double kBelowDepth = 1e11;   // behind every instance, over the background

    // The world's system for a layer, made when first needed.
    static ParticleSystem& of(World& world, EffectLayer layer);
    // The system of a layer if one exists.
    static ParticleSystem* find(World& world, EffectLayer layer);

    void burst(EffectKind kind, double x, double y, EffectSize size, Color color);
    void add(const Particle& p);
    void clearParticles() { parts_.clear(); }

    EffectLayer layer() const { return layer_; }
    std::size_t count() const { return parts_.size(); }
    const std::vector<Particle>& particles() const { return parts_; }

    void onStep() override;
    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

private:
    EffectLayer layer_ = EffectLayer::Above;
    std::vector<Particle> parts_;
};

} // namespace engine
