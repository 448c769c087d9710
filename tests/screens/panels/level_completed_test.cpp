// The level completed panel: its creation, the drop-in, the stars, the coin count with its sound
// and timing, the best row and its save, the buttons held back until the count has finished,
// and the next level button, after the last level too.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "run/run_outcome.hpp"
#include "save/settings_file.hpp"
#include "screens/buttons/o_button.hpp"
#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/panels/o_LevelCompleted.hpp"
#include "screens/panels/o_centralStar.hpp"
#include "screens/panels/o_nextLevel.hpp"
#include "screens/panels/o_restart.hpp"
#include "screens/panels/panel_fixture.hpp"
#include "stages/effects/o_smallStar.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

using namespace game;
using panel_support::PanelFixture;
using panel_support::R;

namespace {

struct Completed : PanelFixture {
    // Completes `level` with this run's score and coins; gives the panel.
    o_LevelCompleted& complete(int level, int score, int coins, int offered) {
        // ready() comes first, then the run's numbers, then levelCompleted(), which makes the
        // panel and works out the stars from coinsCollected against totalCoins. The panel exists
        // as soon as that call returns, without a frame in between.
        ready(level, 1);
        runVars(g())._score = score;
        runVars(g()).coinsCollected = coins;
        runVars(g()).totalCoins = offered;
        levelCompleted(*game);
        o_LevelCompleted* p = game->first<o_LevelCompleted>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Gives the total since the trace began, writes from the set-up included, so a test compares
    // it with a count taken earlier. Both conditions together add 1 or 0 for each entry.
    int bestScoreWrites(int level) const {
        int n = 0;
        for (const auto& e : trace.settingsWrites())
            n += e.value("section", "") == "Level" + std::to_string(level) &&
                 e.value("key", "") == std::string(layout::kBestScore);
        return n;
    }
    template <class T> T& panelButton(engine::InstanceId id) {
        T* b = game->find<T>(id);
        EXPECT_NE(b, nullptr);
        return *b;
    }
};

} // namespace

TEST(LevelCompletedPanel, DropsInWithItsButtonsAndStarsInPlace) {
    Completed f;
    o_LevelCompleted& p = f.complete(2, 80, 10, 10);
    EXPECT_DOUBLE_EQ(p.x, 480 / 4.0);
    EXPECT_DOUBLE_EQ(p.y, -50) << "it starts above the room";
    // One frame more than the 1.25 R of the drop-in, which takes the panel from y -50 to 0.2 * 600
    // = 120.
    f.frames(static_cast<int>(1.25 * R) + 1);
    EXPECT_NEAR(p.y, 0.2 * 600, 1e-9);
    // The buttons are 65 apart here: with the panel at x 120 they stand at 140, 205, 270 and 335.
    // The shop comes before the levels button, the other way round from the game over panel, so
    // the ids below must keep this order.
    const double xs[] = {p.x + 20, p.x + 85, p.x + 150, p.x + 215};
    const engine::InstanceId ids[] = {p.btnRestart, p.btnShop, p.btnLevels, p.btnNextLevel};
    for (int i = 0; i < 4; ++i) {
        const engine::Instance* b = f.game->find(ids[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->x, xs[i]);
        EXPECT_DOUBLE_EQ(b->y, p.y + 350);
        EXPECT_LT(b->depth, p.depth);
    }
    EXPECT_TRUE(f.game->find(p.btnRestart)->is<o_restart>());
    EXPECT_TRUE(f.game->find(p.btnShop)->is<o_shop>());
    EXPECT_TRUE(f.game->find(p.btnLevels)->is<o_levels>());
    // Level 3 counts as available although the install is fresh, because completing level 2
    // unlocks it.
    EXPECT_EQ(f.panelButton<o_nextLevel>(p.btnNextLevel).nextLevelAvailable, 1);
    EXPECT_TRUE(f.drawnText("LEVEL COMPLETED!"));
    EXPECT_TRUE(f.drawnText("SCORE"));
    EXPECT_TRUE(f.drawnText("BEST"));
    EXPECT_TRUE(f.game->first<o_back_main>()->visible);
}

TEST(LevelCompletedPanel, StarsShowTheirPictures) {
    struct Case {
        int coins, offered, stars;
    };
    // Arena (difficulty 1): 40 %, 50 % and 60 % of the offered coins.
    for (const Case c : {Case{0, 10, 0}, Case{4, 10, 1}, Case{5, 10, 2}, Case{6, 10, 3}}) {
        SCOPED_TRACE(c.stars);
        // A new game for each case keeps the stars saved by one from showing up in the next.
        Completed f;
        o_LevelCompleted& p = f.complete(2, 50, c.coins, c.offered);
        EXPECT_EQ(p.lvlStars, c.stars);
        EXPECT_EQ(runVars(f.g()).currLevel->stars, c.stars);
        // The stars are not looked for until 2 R frames in, when the panel has long come to rest,
        // so their places can be checked against its final position.
        f.frames(2 * R);
        const engine::Instance* s1 = f.game->find(p.star1);
        const engine::Instance* s2 = f.game->find(p.star2);
        const engine::Instance* s3 = f.game->find(p.star3);
        EXPECT_EQ(s1 != nullptr, c.stars >= 1);
        EXPECT_EQ(s2 != nullptr, c.stars >= 2);
        EXPECT_EQ(s3 != nullptr, c.stars == 3);
        // The outer two stars are small ones and the middle one is the central star. Two stars
        // therefore mean one small and one central, and only the third star adds a second small
        // one.
        EXPECT_EQ(f.game->count<o_smallStar>(), (c.stars >= 1) + (c.stars == 3));
        EXPECT_EQ(f.game->count<o_centralStar>(), c.stars >= 2 ? 1 : 0);
        // The checks above have settled which stars must exist, so these blocks only look at the
        // place and picture of those that do. The stars are 70 apart, at 45, 115 and 185 from the
        // panel, with the middle one a pixel higher.
        if (s1) {
            EXPECT_TRUE(s1->is<o_smallStar>());
            EXPECT_DOUBLE_EQ(s1->x, p.x + 45);
            EXPECT_DOUBLE_EQ(s1->y, p.y + 81);
            EXPECT_EQ(s1->sprite, f.game->sprite("spr_smallStar"));
        }
        if (s2) {
            EXPECT_TRUE(s2->is<o_centralStar>());
            EXPECT_DOUBLE_EQ(s2->x, p.x + 115);
            EXPECT_DOUBLE_EQ(s2->y, p.y + 80);
            EXPECT_EQ(s2->sprite, f.game->sprite("spr_centralStar"));
        }
        if (s3) {
            EXPECT_DOUBLE_EQ(s3->x, p.x + 185);
            EXPECT_DOUBLE_EQ(s3->y, p.y + 81);
        }
    }
}

TEST(LevelCompletedPanel, WithoutCoinsTheButtonsAreEnabledTwoSecondsIn) {
    Completed f;
    o_LevelCompleted& p = f.complete(1, 30, 0, 12);
    // Counted after the panel is made, so coin sounds from before don't matter.
    const int sounds = f.soundPlays("snd_coinCollect");
    EXPECT_EQ(f.panelButton<o_restart>(p.btnRestart).frame, 1) << "the disabled look";
    // Stopping one frame short and then running a single frame pins the enabling to frame 2 R
    // exactly, which is 2 R + 3c with no coins.
    f.frames(2 * R - 1);
    EXPECT_EQ(p.buttonsEnabled, 0);
    f.frames(1);
    EXPECT_EQ(p.buttonsEnabled, 1);
    EXPECT_EQ(f.soundPlays("snd_coinCollect"), sounds) << "no coin, no coin sound";
    for (engine::InstanceId id : {p.btnRestart, p.btnShop, p.btnLevels, p.btnNextLevel})
        EXPECT_EQ(f.game->find(id)->frame, 0);
    EXPECT_EQ(p.lvlCoins, 0);
    EXPECT_EQ(p.lvlScore, 30);
}

// Through the count all four buttons look disabled, whatever their sprites hold (the levels
// button's has one frame, the shop's frame 1 belongs to its hint); after it, all four enabled.
TEST(LevelCompletedPanel, TheFourButtonsLookDisabledThroughTheCountAndEnabledAfter) {
    Completed f;
    o_LevelCompleted& p = f.complete(1, 30, 3, 12);
    // Finds the button's command in the last drawn frame by sprite and exact position, and judges
    // the first match. The instance's own frame would not do, since what counts is what the player
    // sees.
    auto looks = [&](engine::InstanceId id) {
        const engine::Instance& b = *f.game->find(id);
        for (const auto& c : f.game->displayList().cmds) {
            if (c.kind != engine::DrawKind::Sprite || c.sprite != b.sprite || c.x != b.x || c.y != b.y)
                continue;
            // Frame 1 is a disabled picture only in a sprite of exactly two frames. A button whose
            // sprite has no such picture must be drawn with the grey blend instead, so either sign
            // is accepted.
            const bool disabledPicture = c.frame == 1 && c.sprite->frameCount() == 2;
            const bool grey = c.color == o_button::kGreyBlend;
            if (disabledPicture || grey) return std::string("disabled");
            // Enabled means frame 0 without any tint. Whatever fits neither look comes out as
            // "odd" and fails both comparisons.
            return c.frame == 0 && c.color == engine::colors::white ? std::string("enabled")
                                                                    : std::string("odd");
        }
        return std::string("not drawn");
    };
    const std::array<engine::InstanceId, 4> buttons{p.btnRestart, p.btnShop, p.btnLevels, p.btnNextLevel};
    // Three coins end the count at frame 2 R + 9, so the loop covers frames 1 to 2 R + 8, the last
    // one with the buttons held back. The ASSERT stops at the first wrong frame instead of
    // reporting every later one too.
    for (int t = 0; t < 2 * R + 3 * 3 - 1; ++t) {
        f.frames(1);
        for (engine::InstanceId id : buttons)
            ASSERT_EQ(looks(id), "disabled") << "frame " << t << ", button " << id;
    }
    // The first of these frames is the one that enables the buttons; the second makes sure that a
    // frame has been drawn with them enabled.
    f.frames(2);
    ASSERT_EQ(p.buttonsEnabled, 1);
    for (engine::InstanceId id : buttons)
        EXPECT_EQ(looks(id), "enabled") << id;
}

TEST(LevelCompletedPanel, TwelveCoinsCountThreeFramesApartIntoTheScore) {
    Completed f;
    o_LevelCompleted& p = f.complete(2, 140, 12, 20);
    // Starts behind the sounds already played, so that only those from the panel's frames are
    // looked at.
    std::size_t seen = f.audio.plays.size();
    std::vector<long> soundFrames;
    long enabledAt = 0;
    // Runs 10 frames past the expected end, so that a thirteenth coin sound would be caught as
    // well.
    for (int i = 1; i <= 2 * R + 3 * 12 + 10; ++i) {
        f.frames(1);
        // Goes through the sounds added by this one frame and notes the frame number for each coin
        // sound. Two coins counted in the same frame would show up as a gap of 0.
        for (; seen < f.audio.plays.size(); ++seen)
            if (f.audio.plays[seen].sound == "snd_coinCollect") soundFrames.push_back(i);
        // Zero stands for not enabled yet, so only the first enabled frame is kept.
        if (!enabledAt && p.buttonsEnabled) enabledAt = i;
    }
    ASSERT_EQ(soundFrames.size(), 12u);
    EXPECT_EQ(soundFrames.front(), 2 * R);
    for (std::size_t k = 1; k < soundFrames.size(); ++k)
        EXPECT_EQ(soundFrames[k] - soundFrames[k - 1], 3);
    // The first coin falls at 2 R and the twelfth at 2 R + 33. The buttons follow one further step
    // of three frames later, at 2 R + 36.
    EXPECT_EQ(enabledAt, 2 * R + 3 * 12) << "2R + 3c frames after the panel was made";
    // Each coin is worth 5 points, so 12 coins lift 140 to 200.
    EXPECT_EQ(p.lvlScore, 140 + 5 * 12);
    EXPECT_EQ(p.lvlCoins, 0);
    EXPECT_EQ(runVars(f.g())._score, 140) << "the bonus is the panel's, not the run's";
}

TEST(LevelCompletedPanel, TheBestRowRisesWithTheCountAndIsSavedAtItsEnd) {
    Completed f;
    f.ready(2, 1);
    runVars(f.g()).currLevel->bestScore = 150;
    runVars(f.g())._score = 140;
    runVars(f.g()).coinsCollected = 10;
    runVars(f.g()).totalCoins = 20;
    // The high score lies between the run's own 140 and the final 190. It would change if the coin
    // bonus were counted towards it, and the run's score alone can't move it.
    startUpVars(f.g()).highScore = 145;
    levelCompleted(*f.game);
    o_LevelCompleted& p = *f.game->first<o_LevelCompleted>();
    EXPECT_EQ(p.lvlBest, 150);
    // Taken once the panel exists, so that the end of the count is the only thing that can add to
    // it.
    const int writes = f.bestScoreWrites(2);
    f.frames(2 * R + 3); // two coins counted: 150, still the best
    EXPECT_EQ(p.lvlScore, 150);
    EXPECT_EQ(p.lvlBest, 150);
    // The third coin falls at 2 R + 6 and is the first to pass the old best of 150.
    f.frames(3);
    EXPECT_EQ(p.lvlScore, 155);
    EXPECT_EQ(p.lvlBest, 155) << "the best follows the score once it passes it";
    EXPECT_EQ(f.bestScoreWrites(2), writes) << "saved only when the count ends";
    // Seven coins are left, and the count ends at 2 R + 30. These 25 frames reach 2 R + 31, when
    // all ten coins have made 140 + 50 = 190.
    f.frames(3 * 8 + 1);
    ASSERT_EQ(p.buttonsEnabled, 1);
    EXPECT_EQ(p.lvlBest, 190);
    EXPECT_EQ(runVars(f.g()).currLevel->bestScore, 190);
    EXPECT_EQ(f.bestScoreWrites(2), writes + 1);
    EXPECT_EQ(startUpVars(f.g()).highScore, 145) << "the counted bonus never reaches the high score";
}

TEST(LevelCompletedPanel, ButtonsIgnoreTapsDuringTheCountButTheShop) {
    Completed f;
    o_LevelCompleted& p = f.complete(2, 60, 20, 20);
    // With 20 coins the count lasts until 2 R + 60, which leaves time for all the taps. The ASSERT
    // makes sure that the buttons are still held back when the tapping starts.
    f.frames(45);
    ASSERT_EQ(p.buttonsEnabled, 0);
    const int clicks = f.soundPlays("snd_button");
    f.tap(f.panelButton<o_restart>(p.btnRestart));
    f.tap(f.panelButton<o_levels>(p.btnLevels));
    f.tap(f.panelButton<o_nextLevel>(p.btnNextLevel));
    EXPECT_EQ(f.soundPlays("snd_button"), clicks + 3) << "the image buttons still click";
    f.tap(*f.game->first<o_back_main>());
    EXPECT_EQ(f.soundPlays("snd_button"), clicks + 3) << "the back-to-menu button makes no sound";
    // No room change may be waiting either. A restart or next level would stay in rm_game, so the
    // panel's survival is what shows that no new run began.
    EXPECT_EQ(f.game->pendingRoom(), nullptr);
    EXPECT_EQ(f.game->room(), &rm_game());
    EXPECT_TRUE(f.game->exists<o_LevelCompleted>());
    // The shop is never held back.
    const o_shop& shop = f.panelButton<o_shop>(p.btnShop);
    // The shop is tapped last, because its tap works and leaves the room with the panel.
    const engine::Rect b = shop.bbox();
    f.tapAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    f.frames(60); // through a room transition
    EXPECT_EQ(f.game->room(), &rm_shop());
}

TEST(LevelCompletedPanel, NextLevelStartsTheUnlockedLevelOnceEnabled) {
    Completed f;
    o_LevelCompleted& p = f.complete(2, 60, 0, 0);
    // The unlocking is done by levelCompleted() itself, before a frame of the panel has run.
    EXPECT_EQ(levelRecord(f.g(), 3)->levelUnlocked, 1);
    // Without coins the buttons are enabled at 2 R, so one frame more is enough.
    f.frames(2 * R + 1);
    ASSERT_EQ(p.buttonsEnabled, 1);
    f.tap(f.panelButton<o_nextLevel>(p.btnNextLevel));
    EXPECT_EQ(f.game->room(), &rm_game());
    EXPECT_EQ(startUpVars(f.g()).lastBackground, 3) << "Ancient City";
    // The room is the same as before the tap, so the cleared flag is what tells the new run from
    // the old one.
    EXPECT_EQ(runVars(f.g()).levelCompleted, 0) << "a new run";
}

TEST(LevelCompletedPanel, RestartPlaysTheCompletedLevelAgain) {
    Completed f;
    o_LevelCompleted& p = f.complete(1, 60, 0, 0);
    f.frames(2 * R + 1);
    const int plays = startUpVars(f.g()).numPlays;
    f.tap(f.panelButton<o_restart>(p.btnRestart));
    EXPECT_EQ(startUpVars(f.g()).lastBackground, 1);
    EXPECT_EQ(startUpVars(f.g()).numPlays, plays + 1);
}

TEST(LevelCompletedPanel, OnTheLastLevelNextLevelReplaysItIntoEndlessMode) {
    Completed f;
    o_LevelCompleted& p = f.complete(5, 200, 0, 0);
    // Set as soon as level 5 is completed. It is what the second completion further down finds
    // already in place.
    EXPECT_EQ(titleVars(f.g()).lastLevelCompleted, 1);
    f.frames(2 * R + 1);
    o_nextLevel& next = f.panelButton<o_nextLevel>(p.btnNextLevel);
    // There is no level 6, yet the button is enabled here, unlike on the game over panel, because
    // it replays level 5.
    EXPECT_EQ(next.frame, 0) << "enabled after the count";
    f.tap(next);
    ASSERT_EQ(f.game->room(), &rm_game());
    EXPECT_EQ(startUpVars(f.g()).lastBackground, 5) << "the last level again";
    EXPECT_FALSE(f.game->first<o_back_main>()->visible);
    f.clearField();
    f.hover(30);
    runVars(f.g()).levelCompleted = 1; // as the closing wave leaves it
    // This second completion of level 5 takes the other path: it switches endless mode on and
    // makes no panel, and the balloon stays in play.
    levelCompleted(*f.game);
    EXPECT_EQ(startUpVars(f.g()).inEndlessMode, 1);
    EXPECT_FALSE(f.game->exists<o_LevelCompleted>()) << "no panel: the run goes on";
    EXPECT_TRUE(f.game->exists<o_balloon>());
}
