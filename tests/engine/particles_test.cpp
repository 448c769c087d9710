// Built-in particle effects: never touching the logic generator, every kind bursting and dying
// out, the two layers drawn behind and in front of the instances, and the cap on particles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles.hpp"
#include "engine/puff.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

// Kept by hand, and the tests loop over it, so a new kind is covered only once it is listed here.
const EffectKind kAllKinds[] = {EffectKind::Smoke,    EffectKind::RisingSmoke, EffectKind::Star,
                                EffectKind::Spark,    EffectKind::Flare,       EffectKind::Ring,
                                EffectKind::Firework, EffectKind::Rain,        EffectKind::Snow};

// Plays by the logic generator and, when told to, throws effects of every kind every frame.
class Player : public Instance {
    OVRA_OBJECT(Player, Instance)
public:
    bool effects = false;
    std::vector<int> draws;
    void onStep() override {
        // One logic draw per step is recorded before any effect is made. If an effect used the
        // same generator, the draws of the following steps would differ.
        draws.push_back(world().random().integer(0, 1000));
        if (!effects) return;
        // The layer alternates with the number of draws: odd counts go above, even counts below,
        // so both layers are in use during the run.
        for (EffectKind k : kAllKinds)
            createEffect(world(), k, x, y, EffectSize::Large, colors::orange,
                         draws.size() % 2 ? EffectLayer::Above : EffectLayer::Below);
        // The two puff styles take turns: a Cloud at draws 10, 20, 30 and a Sparkle at 5, 15, 25.
        if (draws.size() % 10 == 0) createPuff(world(), PuffStyle::Cloud, x, y);
        if (draws.size() % 10 == 5) createPuff(world(), PuffStyle::Sparkle, x, y);
    }
};

// Runs 120 frames from a fixed seed and returns the logic draws. The optional fxAfter receives the
// next value of the cosmetic generator, which shows whether that one was used along the way.
std::vector<int> play(bool effects, std::uint64_t* fxAfter = nullptr) {
    World w;
    w.seed(1234);
    RoomDef room;
    w.start(room);
    auto& p = w.create<Player>(240, 300);
    p.effects = effects;
    for (int f = 0; f < 120; ++f)
        w.runFrame({});
    if (fxAfter) *fxAfter = w.fxRandom().next();
    return p.draws;
}

SpriteInfo box() {
    SpriteInfo s;
    s.name = "box";
    s.width = s.height = 10;
    s.mask = {0, 0, 10, 10};
    s.frames.resize(1);
    return s;
}

} // namespace

TEST(Particles, NeverTouchTheLogicGenerator) {
    std::uint64_t fxWith = 0, fxWithout = 0;
    const auto with = play(true, &fxWith);
    const auto without = play(false, &fxWithout);
    // The seed is the same in both runs, so equal lists mean that the effects left the logic
    // generator alone.
    EXPECT_EQ(with, without);
    EXPECT_NE(fxWith, fxWithout); // the effects did draw, from the cosmetic generator
}

TEST(Particles, EveryKindAndSizeBurstsAndDiesOut) {
    for (EffectKind k : kAllKinds) {
        for (EffectSize s : {EffectSize::Small, EffectSize::Medium, EffectSize::Large}) {
            // Kind and size share one number, with the size as the last digit: kind 3 with size 2
            // shows as 32.
            SCOPED_TRACE(static_cast<int>(k) * 10 + static_cast<int>(s));
            World w;
            RoomDef room;
            w.start(room);
            createEffect(w, k, 240, 300, s, colors::white, EffectLayer::Above);
            ParticleSystem* sys = ParticleSystem::find(w, EffectLayer::Above);
            ASSERT_NE(sys, nullptr);
            EXPECT_GT(sys->count(), 0u);
            w.runFrame({});
            int shapes = 0;
            // Commands with zero alpha do not count, so an effect that draws nothing visible fails
            // here.
            for (const DrawCmd& c : w.displayList().cmds)
                shapes += c.alpha > 0 ? 1 : 0;
            EXPECT_GT(shapes, 0);
            // The limit makes a kind that never dies out fail the check below instead of hanging
            // the test.
            for (int f = 0; f < 1000 && sys->count() > 0; ++f)
                w.runFrame({});
            EXPECT_EQ(sys->count(), 0u);
            EXPECT_TRUE(sys->alive()); // the system stays for the room
        }
    }
}

TEST(Particles, LargerSizesMakeMoreOrBiggerParticles) {
    // Sums the particle sizes of one fresh burst. More particles and bigger particles both raise
    // the total, so either way of growing passes.
    auto measure = [](EffectKind k, EffectSize s) {
        World w;
        RoomDef room;
        w.start(room);
        // No layer is given, and the lookup below expects the particles in the layer above.
        createEffect(w, k, 240, 300, s, colors::white);
        double total = 0;
        for (const Particle& p : ParticleSystem::find(w, EffectLayer::Above)->particles())
            total += p.size;
        return total;
    };
    for (EffectKind k : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(k));
        EXPECT_LT(measure(k, EffectSize::Small), measure(k, EffectSize::Medium));
        EXPECT_LT(measure(k, EffectSize::Medium), measure(k, EffectSize::Large));
    }
}

TEST(Particles, BelowDrawsBehindTheInstancesAboveInFrontOneSystemPerLayer) {
    World w;
    RoomDef room;
    w.start(room);
    SpriteInfo s = box();
    auto& thing = w.create<Instance>(100, 100);
    thing.sprite = &s;
    // The depth is set far from zero so that the upper layer has to come in front of more than
    // instances at an ordinary depth.
    thing.depth = -500;
    createEffect(w, EffectKind::Ring, 50, 50, EffectSize::Small, colors::red, EffectLayer::Below);
    createEffect(w, EffectKind::Ring, 60, 60, EffectSize::Small, colors::yellow, EffectLayer::Above);
    createEffect(w, EffectKind::Ring, 70, 70, EffectSize::Small, colors::yellow, EffectLayer::Above);
    // Three effects but two systems: the second effect in the upper layer joins the system that is
    // already there.
    EXPECT_EQ(w.count<ParticleSystem>(), 2);
    w.runFrame({});
    const auto& cmds = w.displayList().cmds;
    ASSERT_EQ(cmds.size(), 4u);
    // The display list is in drawing order: the red ring from below, the sprite, then the two
    // yellow rings from above.
    EXPECT_EQ(cmds[0].color, colors::red);
    EXPECT_EQ(cmds[1].kind, DrawKind::Sprite);
    EXPECT_EQ(cmds[2].color, colors::yellow);
    EXPECT_EQ(cmds[3].color, colors::yellow);
    EXPECT_TRUE(cmds[3].outline);
}

TEST(Particles, RainAndSnowEnterAlongTheTopAcrossTheRoomAndTheTotalIsCapped) {
    World w;
    RoomDef room;
    w.start(room);
    // Starting values far outside the room, so the first new particle sets both.
    double minX = 1e9, maxX = -1e9;
    for (int f = 0; f < 300; ++f) {
        // The position passed in is x 20, y 120, yet the checks want new particles at or above the
        // top edge and spread from under 60 to over 420: rain and snow do not start at the given
        // point.
        createEffect(w, EffectKind::Rain, 20, 120, EffectSize::Small, colors::white, EffectLayer::Below);
        createEffect(w, EffectKind::Snow, 20, 120, EffectSize::Small, colors::white, EffectLayer::Below);
        for (const Particle& p : ParticleSystem::find(w, EffectLayer::Below)->particles())
            if (p.age == 0) {
                EXPECT_LE(p.y, 0);
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            }
        w.runFrame({});
    }
    EXPECT_LT(minX, 60);
    EXPECT_GT(maxX, 420);
    // A steady shower stays in the hundreds.
    EXPECT_LT(ParticleSystem::find(w, EffectLayer::Below)->count(), 1000u);

    // No effect has used this layer yet in this world, so of() has to supply the system, where
    // find() is the call that can return null.
    ParticleSystem& sys = ParticleSystem::of(w, EffectLayer::Above);
    // No frame runs between the bursts, so nothing dies and the total can only grow. The check
    // wants exactly the cap: bursts fill up to it and add nothing beyond.
    for (int i = 0; i < 200; ++i)
        sys.burst(EffectKind::Firework, 240, 300, EffectSize::Large, colors::white);
    EXPECT_EQ(sys.count(), ParticleSystem::kMaxParticles);
}

TEST(Puffs, BothStylesPlayOutAndRemoveThemselvesAndCanBeRemovedByStyle) {
    World w;
    RoomDef room;
    w.start(room);
    auto& cloud = PuffCloud::create(w, 100, 100);
    auto& sparkle = PuffSparkle::create(w, 200, 100);
    EXPECT_GT(cloud.particleCount(), 0u);
    EXPECT_GT(sparkle.particleCount(), 0u);
    // Counting by the base type takes in both styles.
    EXPECT_EQ(w.count<Puff>(), 2);
    w.runFrame({});
    EXPECT_FALSE(w.displayList().cmds.empty());
    for (int f = 0; f < 60; ++f)
        w.runFrame({});
    // The puffs have removed themselves by now, so cloud and sparkle must not be used from here
    // on.
    EXPECT_EQ(w.count<Puff>(), 0);

    createPuff(w, PuffStyle::Cloud, 1, 1);
    createPuff(w, PuffStyle::Sparkle, 1, 1);
    // Removes one style and leaves the other. The counts are right at once, without running a
    // frame.
    w.destroyAll<PuffSparkle>();
    EXPECT_EQ(w.count<PuffCloud>(), 1);
    EXPECT_EQ(w.count<PuffSparkle>(), 0);
}
