#pragma once
// Particle puffs: a short burst made at a point that removes itself when it has played out. Two
// styles, each its own object type so they can be found and removed by type:
//   PuffCloud   - a ring of soft cloud balls pushed outward, growing and fading (about 28 frames);
//   PuffSparkle - small spinning stars flung outward with a bright flash at the centre (about 24).
// Their look varies with the world's cosmetic generator only.
#include <vector>

#include "engine/geometry.hpp"
#include "engine/instance.hpp"
#include "engine/particles.hpp"
#include "engine/type_info.hpp"

namespace engine {

class World;

class Puff : public Instance {
    OVRA_OBJECT(Puff, Instance)
public:
    static constexpr double kDefaultDepth = -20000; // in front of the play

    std::size_t particleCount() const { return parts_.size(); }

    void onStep() override;
    void onDraw(Draw& d) override;

protected:
    std::vector<Particle> parts_;
};

class PuffCloud : public Puff {
    OVRA_OBJECT(PuffCloud, Puff)
public:
    static PuffCloud& create(World& world, double x, double y, Color color = colors::white, double scale = 1);
};

class PuffSparkle : public Puff {
    OVRA_OBJECT(PuffSparkle, Puff)
public:
    static PuffSparkle& create(World& world, double x, double y, Color color = colors::yellow,
                               double scale = 1);
};

enum class PuffStyle { Cloud, Sparkle };
// Makes a puff of either style.
Puff& createPuff(World& world, PuffStyle style, double x, double y);

} // namespace engine
