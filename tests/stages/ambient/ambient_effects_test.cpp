// The ambient emitters and planets: which a level keeps, how often each emits, and that they fall
// silent after game over.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/particles.hpp"
#include "stages/ambient/ambient_effects.hpp"
#include "stages/ambient/o_ctr_fireworks.hpp"
#include "stages/ambient/o_ctr_smoke.hpp"
#include "stages/ambient/o_planet_rotating.hpp"
#include "stages/ambient/o_space_effects.hpp"
#include "stages/scenery_fixture.hpp"
#include "startup/levels/level_number.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"

using namespace game;
using stage_support::SceneryFixture;

namespace {
// Adds up both layers, so a burst is counted whichever layer it is drawn in. find may give null
// for a layer that has no system, and such a layer counts as 0.
std::size_t particles(Game& game) {
    std::size_t n = 0;
    for (auto layer : {engine::EffectLayer::Above, engine::EffectLayer::Below})
        if (const engine::ParticleSystem* ps = engine::ParticleSystem::find(game, layer)) n += ps->count();
    return n;
}
// Empties both layers so that the next count holds only what was made since; a layer without a
// system is left as it is.
void clearParticles(Game& game) {
    for (auto layer : {engine::EffectLayer::Above, engine::EffectLayer::Below})
        if (engine::ParticleSystem* ps = engine::ParticleSystem::find(game, layer)) ps->clearParticles();
}
} // namespace

// All five objects are placed in each level before the choice is made. The smoke stays in
// kDesertTown, the two planets, the sparkles and the fireworks stay in kOuterSpace, and the levels
// between keep nothing.
TEST(AmbientEffects, EachLevelKeepsOnlyItsOwnAndNoneWithEffectsOff) {
    for (int level = kDesertTown; level <= kOuterSpace; ++level) {
        for (int off : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " effects off " << off);
            SceneryFixture f;
            Game& game = f.startWithArt();
            game.create<o_ctr_smoke>(412, 414);
            game.create<o_planet_rotating>(372, 150);
            game.create<o_planet_rotating>(84, 330);
            game.create<o_space_effects>(300, 330);
            game.create<o_ctr_fireworks>(130, 110);
            // Set before the call, because it is the call that removes the emitters. No frame is
            // run before the counts, so the removal has to show at once.
            startUpCommonVars(f.g()).offEffects = off;
            keepAmbientEffectsOf(game, level);
            const bool smoke = level == kDesertTown && !off, space = level == kOuterSpace && !off;
            EXPECT_EQ(game.count<o_ctr_smoke>(), smoke ? 1 : 0);
            EXPECT_EQ(game.count<o_planet_rotating>(), space ? 2 : 0);
            EXPECT_EQ(game.count<o_space_effects>(), space ? 1 : 0);
            EXPECT_EQ(game.count<o_ctr_fireworks>(), space ? 1 : 0);
        }
    }
}

// Each emitter is made with 12 seeds and followed for 15 firings, 180 in all. The timer values
// seen must equal the expected sets exactly, so a value that never turns up fails as surely as a
// wrong one.
TEST(AmbientEffects, EmittersBurstOnTheirOwnTimersWithTheirOwnOdds) {
    struct Case {
        const char* name;
        std::function<engine::Instance&(Game&)> make;
        // firsts holds the waits allowed at creation, nexts those set after a firing.
        std::set<int> firsts, nexts;
        double share; // of firings that make a burst
        std::size_t leastParticles;
    };
    const Case cases[] = {
        {"smoke",
         [](Game& g) -> engine::Instance& { return g.create<o_ctr_smoke>(412, 414); },
         {50},
         {200, 300},
         1.0 / 3,
         4},
        {"sparkles",
         [](Game& g) -> engine::Instance& { return g.create<o_space_effects>(300, 330); },
         {100, 150},
         {300, 500},
         1.0 / 2,
         1},
        {"fireworks",
         [](Game& g) -> engine::Instance& { return g.create<o_ctr_fireworks>(130, 110); },
         {50},
         {500, 1000},
         1,
         5 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneryFixture f;
        Game& game = f.startWithArt();
        std::set<int> firsts, nexts;
        int firings = 0, bursts = 0;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            game.seed(seed);
            engine::Instance& e = c.make(game);
            firsts.insert(e.alarm[0]);
            for (int i = 0; i < 15; ++i) {
                // Particles of the last burst may still be alive, and would spoil both the check
                // for none and the count of the new burst.
                clearParticles(game);
                // Stops one frame short of the firing: with a wait of 50, 49 frames must make
                // nothing and the 50th may burst.
                f.frames(e.alarm[0] - 1);
                ASSERT_EQ(particles(game), 0u);
                f.frames(1);
                ++firings;
                const std::size_t made = particles(game);
                if (made > 0) {
                    ++bursts;
                    EXPECT_GE(made, c.leastParticles);
                }
                // The firing has set the alarm again by now, so this is the wait for the next one.
                nexts.insert(e.alarm[0]);
            }
            // The next seed's emitter must be alone, or a firing of this one would fall into its
            // quiet frames.
            e.destroy();
        }
        EXPECT_EQ(firsts, c.firsts);
        EXPECT_EQ(nexts, c.nexts);
        // For 180 firings the margin is 0.12 * 180 + 1 = 22.6, so smoke, with 60 bursts expected,
        // may make 38 to 82.
        EXPECT_NEAR(bursts, c.share * firings, 0.12 * firings + 1);
    }
}

TEST(AmbientEffects, AfterGameOverNoEmitterBurstsAgain) {
    SceneryFixture f;
    Game& game = f.startWithArt();
    engine::Instance* emitters[] = {&game.create<o_ctr_smoke>(412, 414),
                                    &game.create<o_space_effects>(300, 330),
                                    &game.create<o_ctr_fireworks>(130, 110)};
    // Longer than the longest first wait of 150, so each emitter has fired and set its alarm again
    // before the game ends.
    f.frames(200);
    runVars(f.g()).isGameOver = 1;
    clearParticles(game);
    // Twice the longest wait of 1000, so each pending alarm comes due after game over and must
    // neither burst nor be set again.
    f.frames(2000);
    EXPECT_EQ(particles(game), 0u);
    for (engine::Instance* e : emitters)
        EXPECT_EQ(e->alarm[0], -1) << e->type()->name << " stopped for good";
}

TEST(Planets, ShowWithOneOfTwoImagesTurningSlowlyAndStopAtGameOver) {
    SceneryFixture f;
    Game& game = f.startWithArt();
    std::set<std::string> looks;
    // Twenty seeds give both images a chance to turn up; comparing whole sets also rules out a
    // third.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        game.seed(seed);
        o_planet_rotating& p = game.create<o_planet_rotating>(372, 150);
        EXPECT_FALSE(p.visible) << "unseen until the level shows it";
        EXPECT_DOUBLE_EQ(p.animSpeed, o_planet_rotating::kAnimSpeed);
        showPlanets(game);
        EXPECT_TRUE(p.visible);
        looks.insert(p.sprite->name);
        p.destroy();
    }
    EXPECT_EQ(looks, (std::set<std::string>{"spr_planet01", "spr_planet02"}));
    o_planet_rotating& p = game.create<o_planet_rotating>(372, 150);
    stopPlanets(game);
    const double at = p.frame;
    f.frames(100);
    // An exact comparison, since a stopped planet must not turn by even a fraction of a frame.
    EXPECT_EQ(p.frame, at);
}
