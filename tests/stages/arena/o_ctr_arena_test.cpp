// The Arena's dressing and its crowd: who stands where, and how spectators and gladiators play in
// bursts with rests between.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles.hpp"
#include "stages/arena/arena_crowd.hpp"
#include "stages/arena/o_ctr_arena.hpp"
#include "stages/arena/o_flag.hpp"
#include "stages/arena/o_gladiators.hpp"
#include "stages/scenery_fixture.hpp"
#include "startup/state/start_up_common_vars.hpp"

using namespace game;
using stage_support::SceneryFixture;

// The crowd declared from the table keeps the game's type names and parents.
TEST(ArenaCrowd, TableTypesKeepTheirNamesAndParents) {
    // The eight spectators come straight from PlayBursts, while the gladiators have o_gladiators
    // between. The placing test below relies on this when it counts by parent type.
    for (const engine::TypeInfo* t :
         {o_arena_A_person::staticType(), o_arena_B_person::staticType(), o_arena_C_person::staticType(),
          o_arena_D_person::staticType(), o_arena_E_person::staticType(), o_arena_F_person::staticType(),
          o_arena_G_person::staticType(), o_arena_H_person::staticType()})
        EXPECT_STREQ(t->parent->name, "PlayBursts") << t->name;
    for (const engine::TypeInfo* t : {o_arena_A_gladiators::staticType(), o_arena_B_gladiators::staticType(),
                                      o_arena_C_gladiators::staticType()})
        EXPECT_STREQ(t->parent->name, "o_gladiators") << t->name;
    EXPECT_STREQ(o_arena_D_person::staticType()->name, "o_arena_D_person");
    EXPECT_STREQ(o_arena_C_gladiators::staticType()->name, "o_arena_C_gladiators");
}

TEST(ArenaStage, PlacesTheCrowdTheBannersAndTheGladiators) {
    SceneryFixture f;
    f.startWithArt();
    int withC = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        f.freshStage<o_ctr_arena>(seed);
        withC += f.count<o_arena_C_person>();
        // Counting PlayBursts takes in the types derived from it, so the three gladiators are
        // taken off. Seven spectators are there in each stage, and C makes an eighth when it
        // comes: 11 - 3 = 7 + 1.
        ASSERT_EQ(f.count<PlayBursts>() - f.count<o_gladiators>(), 7 + f.count<o_arena_C_person>());
        ASSERT_EQ(f.count<o_flag>(), 3);
        ASSERT_EQ(f.count<o_gladiators>(), 3);
        const o_arena_B_gladiators& b = f.first<o_arena_B_gladiators>();
        EXPECT_TRUE(b.x >= 218 && b.x <= 224 && b.y >= 500 && b.y <= 508) << b.x << "," << b.y;
        const o_arena_C_gladiators& c = f.first<o_arena_C_gladiators>();
        EXPECT_TRUE(c.x >= 330 && c.x <= 342 && c.y >= 523 && c.y <= 530) << c.x << "," << c.y;
        EXPECT_EQ(f.first<o_arena_H_person>().x, 433);
    }
    // C is expected in four stages out of ten, 120 of 300, with 90 to 150 accepted.
    EXPECT_NEAR(withC, 120, 30);
}

namespace {
// Plays one actor for a while and records the length of every burst (plays before a rest).
template <class T> std::vector<int> bursts(SceneryFixture& f, std::uint64_t seed, int frames) {
    // Clears away the actor of the call before, so only the new one plays.
    f.clearStage();
    f.game->seed(seed);
    T& actor = f.game->create<T>(100, 400);
    std::vector<int> out;
    int plays = 0;
    double lastFrame = actor.frame;
    for (int i = 0; i < frames; ++i) {
        f.frames(1);
        // The end of a play shows only as the frame number falling. A speed of 0 is let through,
        // because the last play of a burst can wrap and come to rest in the same step.
        if (actor.frame < lastFrame && actor.animSpeed >= 0) ++plays; // wrapped: a play ended
        // A rest lasts many frames; with plays back at 0 only its first one records a burst.
        if (actor.animSpeed == 0 && plays > 0) {
            out.push_back(plays);
            plays = 0;
        }
        lastFrame = actor.frame;
    }
    // A burst still going on when the frames run out is left out, since its full length is not
    // known.
    return out;
}
} // namespace

TEST(ArenaCrowd, SpectatorAPlaysAtLeastSixTimesBeforeARestWhileBAndCMayRestAfterOne) {
    SceneryFixture f;
    f.startWithArt();
    // Both start above any length expected, so the upper bounds below also fail if no burst was
    // recorded at all.
    int shortestA = 100, shortestBC = 100;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        for (int n : bursts<o_arena_A_person>(f, seed, 3000))
            shortestA = std::min(shortestA, n);
        for (int n : bursts<o_arena_B_person>(f, seed, 3000))
            shortestBC = std::min(shortestBC, n);
        for (int n : bursts<o_arena_C_person>(f, seed, 3000))
            shortestBC = std::min(shortestBC, n);
    }
    EXPECT_GE(shortestA, 6);
    EXPECT_LE(shortestA, 20);
    EXPECT_EQ(shortestBC, 1);
}

TEST(ArenaCrowd, ASpectatorRestsBetweenBurstsForItsTimeAndComesBackLivelier) {
    SceneryFixture f;
    f.startWithArt();
    o_arena_B_person& b = f.game->create<o_arena_B_person>(62, 440);
    EXPECT_GE(b.animSpeed, 0.1);
    EXPECT_LT(b.animSpeed, 0.2);
    int guard = 0;
    // Waits for the first rest; the guard keeps an actor that never rests from looping forever.
    while (b.animSpeed != 0 && ++guard < 5000)
        f.frames(1);
    const int rest = b.alarm[PlayBursts::kRestEnd];
    EXPECT_GE(rest, 8 * 30 - 1);
    EXPECT_LE(rest, 15 * 30);
    // One frame beyond the rest, so the new burst has begun when its speed and its number of plays
    // are read.
    f.frames(rest + 1);
    EXPECT_GE(b.animSpeed, 0.2);
    EXPECT_LT(b.animSpeed, 0.4);
    EXPECT_GE(b.playsLeft, 1);
    EXPECT_LE(b.playsLeft, 4);
}

TEST(ArenaGladiators, RaiseDustAtMostOncePerBurstAndNeverInASinglePlayBurst) {
    SceneryFixture f;
    f.startWithArt();
    int bursts = 0, dusty = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        f.clearStage();
        // Dust left from the seed before would upset the comparison with particles, which starts
        // at 0.
        if (auto* ps = engine::ParticleSystem::find(*f.game, engine::EffectLayer::Above))
            ps->clearParticles();
        f.game->seed(seed);
        o_gladiators& g = f.game->create<o_arena_B_gladiators>(220, 504);
        int plays = 0, puffs = 0;
        std::size_t particles = 0;
        double lastFrame = g.frame;
        for (int i = 0; i < 6000; ++i) {
            f.frames(1);
            const engine::ParticleSystem* ps =
                engine::ParticleSystem::find(*f.game, engine::EffectLayer::Above);
            // The layer may have no system before the first puff, and that counts as no particles.
            const std::size_t now = ps ? ps->count() : 0;
            // Only a rise in the count marks a puff; dust fading away lowers it and is passed
            // over.
            if (now > particles) ++puffs;
            particles = now;
            if (g.frame < lastFrame) ++plays;
            lastFrame = g.frame;
            if (g.animSpeed == 0 && plays > 0) { // a burst is over
                ++bursts;
                EXPECT_LE(puffs, 1);
                if (plays == 1) {
                    EXPECT_EQ(puffs, 0);
                }
                dusty += puffs;
                // Both start again for the next burst, and plays at 0 keeps the remaining frames
                // of the rest from counting as further bursts.
                plays = puffs = 0;
            }
        }
    }
    EXPECT_GT(bursts, 20);
    // Shows that some bursts did raise dust, as the limits above would also hold with none.
    EXPECT_GT(dusty, 0);
}

TEST(ArenaGladiators, KickUpNoDustWithEffectsOff) {
    SceneryFixture f;
    f.startWithArt();
    startUpCommonVars(f.g()).offEffects = 1;
    f.game->create<o_arena_C_gladiators>(336, 526);
    f.frames(6000);
    // Stricter than a count of 0: in 6000 frames the layer's particle system must not even have
    // been created.
    EXPECT_EQ(engine::ParticleSystem::find(*f.game, engine::EffectLayer::Above), nullptr);
}
