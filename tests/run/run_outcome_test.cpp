// How a run is settled: a life spent, the game-over sequence (once), a completed level with its
// saves and unlocks, the endless switch after the last level, and the ad rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "run/o_ctr_main.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/obstacles/passage_list.hpp"
#include "run/pickups/o_showLive.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "run/run_outcome.hpp"
#include "save/settings_file.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/score_display.hpp"
#include "stages/ambient/o_planet_rotating.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// Counts the writes the trace holds for one key, whatever value they carried, so a test can tell a
// value saved once from the same value saved twice. An entry without a section or key reads as
// empty text and so matches no named one.
int writesOf(const RunFixture& f, std::string_view section, std::string_view key) {
    int n = 0;
    for (const auto& e : f.trace.settingsWrites())
        n += e.value("section", "") == section && e.value("key", "") == key ? 1 : 0;
    return n;
}

} // namespace

TEST(RunOutcome, ALifeSpentTakesItsIconWithASpark) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(2);
    // The life and its icon are both set up by hand, so the drop from 1 to 0 and the icon's
    // removal below can only come from liveSaved.
    runVars(f.g()).myLives = 1;
    const o_showLive& icon = f.game->create<o_showLive>(f.game->roomWidth() - 80, 30);
    (void)icon;
    liveSaved(*f.game, *f.balloon());
    EXPECT_EQ(runVars(f.g()).myLives, 0);
    EXPECT_EQ(runVars(f.g()).isInvincible, 1);
    EXPECT_FALSE(f.game->exists<o_showLive>());
    const engine::ParticleSystem* below = engine::ParticleSystem::find(*f.game, engine::EffectLayer::Below);
    ASSERT_NE(below, nullptr);
    EXPECT_GT(below->count(), 0u);
    // Two alarms on two instances share the work: the run controller's ends the invincibility
    // after 90 frames, while the balloon's own starts its flashing on the next frame.
    EXPECT_EQ(f.game->first<o_ctr_main>()->alarm[o_ctr_main::kInvincibilityEnd], 90);
    EXPECT_EQ(f.balloon()->flashMe, 1);
    EXPECT_EQ(f.balloon()->alarm[o_balloon::kFlashTimer], 1);
}

TEST(RunOutcome, TheGameOverSequenceStopsThePlayAndRunsOnce) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(2);
    f.hover(20);
    // Coins and score are set before the first call because the sequence saves them. One write of
    // each after two calls shows that the second call did not save again.
    startUpVars(f.g()).numCoins = 17;
    runVars(f.g())._score = 12;
    game_over(*f.game);
    game_over(*f.game);
    f.hover(3); // the run controller sees the crash at its draw and leaves it
    EXPECT_EQ(runVars(f.g()).isGameOver, 1);
    EXPECT_EQ(writesOf(f, layout::kTemp, layout::kCoins), 1);
    EXPECT_EQ(startUpVars(f.g()).highScore, 12);
    EXPECT_EQ(writesOf(f, layout::kTemp, layout::kHighScore), 1);
    f.game->forEach<o_column01>([](o_column01& p) {
        EXPECT_FALSE(p.visible);
        EXPECT_DOUBLE_EQ(p.hspeed, 0);
    });
    EXPECT_TRUE(f.game->first<o_back_main>()->visible);
    EXPECT_FALSE(f.game->first<o_scoreDisplay>()->visible);
}

TEST(RunOutcome, GameOverInOuterSpaceStopsThePlanetsTurning) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(5);
    f.hover(5);
    // Asserted first, because the loop below would pass without checking anything if no planet
    // existed.
    ASSERT_EQ(f.game->count<o_planet_rotating>(), 2);
    game_over(*f.game);
    f.game->forEach<o_planet_rotating>([](o_planet_rotating& p) { EXPECT_EQ(p.animSpeed, 0); });
}

// A crash into a hazard plays its sound at the music's volume, as its priority and its gain: a
// real number all the way, never rounded down to 0.
TEST(RunOutcome, TheCrashSoundsPriorityIsTheMusicVolume) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(2);
    // Set by hand, so that the outcome does not hang on what start-up read from the settings. The
    // volume of 0.5 is chosen because it would turn to 0 if it passed through an integer.
    startUpCommonVars(f.g()).soundEffectsOn = 1;
    startUpCommonVars(f.g()).musicVolume = 0.5;
    game_over_start(*f.balloon());
    // Must stop the test when nothing was played, since back() on an empty vector is undefined.
    ASSERT_FALSE(f.audio.plays.empty());
    EXPECT_EQ(f.audio.plays.back().sound, "snd_game_over");
    EXPECT_DOUBLE_EQ(f.audio.plays.back().priority, 0.5);
}

TEST(RunOutcome, AdsShowOnlyOnPhonesAtTheirPlayCounts) {
    struct Case {
        engine::Platform platform;
        int numPlays, noAds;
        std::set<std::string> allowed; // the first ad call the run may make ("" = none)
    };
    using engine::Platform;
    // At play 6 an interstitial must come, at play 20 either kind may, and at play 7 neither. The
    // noAds row repeats play 6 on the same platform, so the flag alone makes the difference. The
    // last three rows expect silence from the other platforms.
    const std::vector<Case> cases = {
        {Platform::Android, 6, 0, {"interstitial"}},
        {Platform::Android, 20, 0, {"interstitial", "rewarded"}},
        {Platform::Android, 7, 0, {""}},
        {Platform::Android, 6, 1, {""}},
        {Platform::Ios, 6, 0, {""}},
        {Platform::Ios, 10, 0, {""}},
        {Platform::Desktop, 10, 0, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::platformName(c.platform)) + " play " + std::to_string(c.numPlays));
        std::set<std::string> seen;
        // Where two kinds are allowed the choice varies by seed, so a single run could not show
        // both. Fixed seeds from 1 to 12 keep the result repeatable.
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            RunFixture f;
            f.bootWithArt(seed, c.platform);
            f.startRun(2);
            // Both are written after the room is entered, so nothing done during boot or entry can
            // change them before game_over reads them.
            startUpVars(f.g()).numPlays = c.numPlays;
            startUpVars(f.g()).noAds = c.noAds;
            // Drops the calls made while booting and entering the room, so that ads[0] is the
            // first one game_over makes.
            f.runServices.ads.clear();
            game_over(*f.game);
            const auto& ads = f.runServices.ads;
            const std::string first = ads.empty() ? "" : ads[0];
            EXPECT_TRUE(c.allowed.count(first)) << first;
            if (!ads.empty()) {
                // An ad shown is followed by exactly one preload, of its own kind: "interstitial"
                // and then "preload interstitial". The size is asserted because ads[1] is read
                // next.
                ASSERT_EQ(ads.size(), 2u);
                EXPECT_EQ(ads[1], "preload " + first) << "the next one of the same kind is asked for";
            }
            seen.insert(first);
        }
        // The check inside the loop catches a kind that is not allowed; this one also catches an
        // allowed kind that no seed produced.
        EXPECT_EQ(seen, c.allowed) << "each kind allowed comes up";
    }
}

TEST(RunOutcome, CompletingALevelSavesItsBestAndUnlocksAndSelectsTheNext) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(1);
    GlobalState& g = f.g();
    o_Level& desert = *g.currLevel;
    // Placed above the 60 scored below, so the test can see that the best score is compared and
    // not simply overwritten, while stars and coins do improve.
    desert.bestScore = 100;
    g._score = 60;
    g.coinsCollected = 6;
    g.totalCoins = 10; // 60 %: three stars at difficulty 0
    g.numCoins = 33;
    levelCompleted(*f.game);
    EXPECT_EQ(g.levelCompleted, 1);
    EXPECT_EQ(desert.stars, 3);
    EXPECT_EQ(desert.bestStars, 3);
    EXPECT_EQ(desert.bestCoins, 6);
    EXPECT_EQ(desert.bestScore, 100) << "a weaker score is not stored as best";
    EXPECT_FALSE(f.game->exists<o_ctr_obst>());
    EXPECT_FALSE(f.game->exists<o_balloon>());
    EXPECT_FALSE(f.game->exists<o_scoreDisplay>());
    EXPECT_TRUE(f.game->first<o_back_main>()->visible);
    o_Level& arena = *levelRecord(g, 2);
    EXPECT_EQ(arena.levelUnlocked, 1);
    EXPECT_EQ(arena.bestStars, 0);
    EXPECT_TRUE(f.hasSection("Level2"));
    EXPECT_EQ(readSelLevel(*f.game), 2);
    EXPECT_EQ(writesOf(f, layout::kTemp, layout::kCoins), 1);
    f.hover(10); // nothing breaks with the balloon gone

    // Completing Desert Town again: Arena is already open, so it is only selected.
    f.startRun(1);
    // The first completion left level 2 selected. Going back to 1 here makes the final check for 2
    // prove that the second completion selects the next level, even when it unlocks nothing.
    saveSelLevel(*f.game, 1);
    // The first completion already wrote to Level2, so the count is taken now and compared
    // afterwards; an unlock repeated by mistake would raise it.
    const int arenaWrites = writesOf(f, "Level2", layout::kBestStars);
    // 0 of 10 coins gives no stars, which separates this run's stars, now 0, from the best, which
    // must stay at 3.
    g.coinsCollected = 0;
    g.totalCoins = 10;
    levelCompleted(*f.game);
    EXPECT_EQ(desert.stars, 0) << "this run's stars, whatever the best";
    EXPECT_EQ(desert.bestStars, 3);
    EXPECT_EQ(writesOf(f, "Level2", layout::kBestStars), arenaWrites) << "nothing unlocked";
    EXPECT_EQ(readSelLevel(*f.game), 2);
}

TEST(RunOutcome, TheLastLevelCompletedAgainGoesOnInEndlessMode) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(5);
    GlobalState& g = f.g();
    // The first completion only sets lastLevelCompleted. The flag lives in the global state and
    // carries over to the next run, where completing the level again is what turns endless mode
    // on.
    levelCompleted(*f.game);
    EXPECT_EQ(g.lastLevelCompleted, 1);
    EXPECT_EQ(g.levelCompleted, 1);
    EXPECT_EQ(g.inEndlessMode, 0);

    f.startRun(5); // again, without the title in between
    f.hover(30);
    g.levelCompleted = 1; // as the closing wave leaves it
    // Cleared so that the 1 expected below can only have been set by the switch to endless mode.
    g.createSwords = 0;
    levelCompleted(*f.game);
    EXPECT_EQ(g.inEndlessMode, 1);
    EXPECT_EQ(g.createSwords, 1);
    EXPECT_EQ(g.levelCompleted, 1) << "the flag stays";
    // Unlike an ordinary completion, which removes the balloon and the obstacle controller, the
    // endless switch must leave both in play. They are asserted because the controller's alarm is
    // read next.
    ASSERT_TRUE(f.game->exists<o_balloon>());
    ASSERT_TRUE(f.game->exists<o_ctr_obst>());
    EXPECT_EQ(f.game->first<o_ctr_obst>()->alarm[o_ctr_obst::kColumnTopUp], 20);
    EXPECT_TRUE(f.game->first<o_back_main>()->visible);
    // Taken right after the switch as the mark to beat. The list may shrink as play goes on, so
    // the comparison adds the obstacles passed: with 4 pieces now, 3 left and 2 passed would make
    // 5 and satisfy it.
    const std::size_t pieces = g.obst->size();
    g.hitActive = 0; // the hovering balloon would meet the columns
    f.hover(300);
    EXPECT_EQ(g.isGameOver, 0);
    EXPECT_GT(g.obst->size() + static_cast<std::size_t>(g.obstPassed), pieces) << "columns keep coming";
}
