/*
 * Settles a run by changing the shared global state, clearing the play, saving and opening a
 * panel. A crash passes through endRun, which either runs game_over at once or only sets
 * isGameOver and leaves the rest to gameOverAtDraw; gameOverCalled on the run controller keeps the
 * two from both running it. levelCompleted either switches to endless mode and returns early, or
 * ends the play, saves the results and opens the next level.
 */
#include "run/run_outcome.hpp"

#include <algorithm>
#include <vector>

#include "engine/particles.hpp"
#include "run/o_balloon.hpp"
#include "run/o_ctr_main.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/pickups/o_showLive.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/remove_objects.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/score_display.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "stages/ambient/o_planet_rotating.hpp"
#include "stages/effects/screen_effects.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/store.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {

void showBackButton(Game& game) {
    game.forEach<o_back_main>([](o_back_main& b) { b.visible = true; });
}

void openGameOverPanel(Game& game) {
    game.create<o_gameOver>(game.roomWidth() / 3.0 - 40, 5);
}
void openLevelCompletedPanel(Game& game) {
    game.create<o_LevelCompleted>(game.roomWidth() / 4.0, 20);
}

// Ads at the end of a run, phones only: always an interstitial after the 6th play since launch,
// otherwise on every adsInterval-th play a rewarded video or an interstitial (even odds).
void maybeShowAd(Game& game) {
    GlobalState& g = game.state();
    engine::Services& sv = game.services();
    const engine::Platform p = sv.platform();
    if ((p != engine::Platform::Android && p != engine::Platform::Ios) || g.noAds) return;
    if (g.numPlays == 6) {
        if (p == engine::Platform::Android) {
            sv.adsShowInterstitial();
            sv.adsPreloadInterstitial();
        }
    } else if (g.adsInterval > 0 && g.numPlays % g.adsInterval == 0) {
        // With an interval of 3, plays 3, 9 and 12 get here, since play 6 is taken by the branch
        // above. The interval is tested for zero before it divides.
        if (p != engine::Platform::Android) return;
        if (game.random().chance(0.5)) {
            sv.adsShowRewarded();
            sv.adsPreloadRewarded();
        } else {
            sv.adsShowInterstitial();
            sv.adsPreloadInterstitial();
        }
    }
}
} // namespace

// Recognises the character by its normal image, so sprMain must still hold that image when this is
// called.
engine::Sprite crashSprite(Game& game) {
    const GlobalState& g = game.state();
    if (g.sprMain == game.sprite("spr_balloon"))
        return game.sprite(game.random().chance(0.5) ? "spr_balloonCrash01" : "spr_balloonCrash02");
    if (g.sprMain == game.sprite("spr_rocketMan")) return game.sprite("spr_over_Rocket");
    return g.sprMainDown;
}

void liveSaved(Game& game, const engine::Instance& caller) {
    GlobalState& g = game.state();
    const int r = game.roomSpeed();
    g.isInvincible = 1;
    showFloatingText(game, caller.x + 40, caller.y + 20, std::string(sGetText(g.lang, 0)), "", r);
    // Counted in steps, 90 at a room speed of 30; a further call restarts the count instead of
    // adding to it.
    if (o_ctr_main* ctr = game.first<o_ctr_main>()) ctr->alarm[o_ctr_main::kInvincibilityEnd] = 3 * r;
    --g.myLives;
    game.records().heartLost();
    // The spark takes its position from the icon, so it is made before the icons are destroyed.
    if (const o_showLive* icon = game.first<o_showLive>()) {
        engine::createEffect(game, engine::EffectKind::Spark, icon->x, icon->y, engine::EffectSize::Large,
                             engine::colors::red, engine::EffectLayer::Below);
        game.destroyAll<o_showLive>();
    }
    game.forEach<o_balloon>([](o_balloon& b) {
        b.flashMe = 1;
        b.alarm[o_balloon::kFlashTimer] = 1;
    });
}

void game_over_start(o_balloon& balloon) {
    Game& game = balloon.game();
    GlobalState& g = game.state();
    balloon.alarm[o_balloon::kReleaseTimer] = -1;
    balloon.vspeed = (game.roomSpeed() / 30.0) * 4.0;
    balloon.sprite = crashSprite(game);
    balloon.animSpeed = 0.1;
    // Silence comes first: in the other order the crash sound would be cut off too.
    game.audio().stopAll();
    if (g.soundEffectsOn) {
        const engine::SoundHandle h = game.audio().play("snd_game_over", g.musicVolume, false);
        game.audio().setGain(h, g.musicVolume);
    }
}

void game_over(Game& game) {
    GlobalState& g = game.state();
    o_ctr_main* ctr = game.first<o_ctr_main>();
    if (ctr) {
        if (ctr->gameOverCalled) return; // a hazard has already run it in this run
        // Set before the work starts. After a hazard's hit the controller's draw finds isGameOver
        // at 1, but gameOverCalled is 1 as well, so the sequence is not repeated.
        ctr->gameOverCalled = 1;
    }
    g.isGameOver = 1;
    saveCoins(game, g.numCoins);
    removeObjects(game);
    // removeObjects leaves the column pieces alone, so they are stopped and hidden here and still
    // exist for clearForContinue to destroy.
    game.forEach<o_column01>([](o_column01& p) {
        p.hspeed = p.vspeed = 0; // frozen where they were, bobbing included
        p.visible = false;
    });
    showBackButton(game);
    game.forEach<o_scoreDisplay>([](o_scoreDisplay& s) { s.visible = false; });
    if (levelProfile(g.lastBackground).inSpace) stopPlanets(game);
    maybeShowAd(game);
    openGameOverPanel(game);
    handleHighScore(game);
    game.records().runEnded(g._score, g.coinsCollected);
}

void crash(Game& game, o_balloon* balloon, GameOverAt at) {
    if (balloon) game_over_start(*balloon);
    endRun(game, at);
}

// With RunControllerDraw only the flag changes here: until that draw, the run counts as over while
// nothing has been cleared or saved.
void endRun(Game& game, GameOverAt at) {
    if (at == GameOverAt::Now)
        game_over(game);
    else
        game.state().isGameOver = 1;
}

void gameOverAtDraw(const o_ctr_main& ctr) {
    if (ctr.g().isGameOver == 1 && ctr.gameOverCalled == 0) game_over(ctr.game());
}

void levelCompleted(Game& game) {
    GlobalState& g = game.state();
    game.forEach<o_ctr_weather>([](o_ctr_weather& w) { w.rainOn = w.snowOn = 0; });
    saveCoins(game, g.numCoins);
    showBackButton(game);
    o_Level* level = g.currLevel;
    // By now the weather is off, the coins are saved and the back button shows; without a current
    // level nothing more is settled.
    if (!level) return;
    const int i = getLevelFromEnum(level->eLevel);
    const bool lastLevel = i + 1 >= g.numLevels;

    // The last level completed again since the title screen: play on, without an obstacle count.
    if (lastLevel && g.lastLevelCompleted == 1) {
        // This path returns before anything is destroyed, so the balloon, score and obstacle
        // controller carry on, and the alarm restarts the column top-up after 20 steps.
        g.inEndlessMode = 1;
        g.createSwords = 1;
        game.forEach<o_ctr_obst>([](o_ctr_obst& c) { c.alarm[o_ctr_obst::kColumnTopUp] = 20; });
        game.records().endlessReached();
        return;
    }

    g.levelCompleted = 1;
    // Set after the endless test above, so the first completion still opens the panel and only a
    // later one plays on.
    if (lastLevel) g.lastLevelCompleted = 1;
    game.destroyAll<o_ctr_obst>();
    game.destroyAll<o_balloon>();
    game.destroyAll<o_scoreDisplay>();
    removeObjects(game);
    game.audio().stopAll();

    level->stars = starsEarned(level->difficulty, g.coinsCollected, g.totalCoins);
    // The best values only rise: 2 stars against a stored 3 leave 3. Saving comes afterwards, so
    // it sees the raised values.
    if (level->stars > level->bestStars) level->bestStars = level->stars;
    if (g.coinsCollected > level->bestCoins) level->bestCoins = g.coinsCollected;
    if (g._score > level->bestScore) level->bestScore = g._score;
    saveLevelData(game, *level);
    handleHighScore(game);
    openLevelCompletedPanel(game);
    std::vector<int> bestStars;
    for (const o_Level* l : g.Levels)
        if (l) bestStars.push_back(static_cast<int>(std::min<Count>(l->bestStars, 3)));
    game.records().levelCompleted(level->stars, bestStars);
    game.records().runEnded(g._score, g.coinsCollected);

    // A negative index is refused, as -1 would otherwise pick the level at index 0.
    if (!lastLevel && i >= 0) {
        o_Level* next = g.Levels[static_cast<std::size_t>(i + 1)];
        if (!next) return;
        // Only a level that was still locked has its best stars set to 0; one already unlocked is
        // just selected and keeps its record.
        if (next->levelUnlocked == 0) {
            unlockLevel(game, next->eLevel);
            next->levelUnlocked = 1;
            next->bestStars = 0;
            saveLevelData(game, *next);
        } else {
            saveSelLevel(game, next->eLevel);
        }
    }
}

} // namespace game
