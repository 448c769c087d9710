// The run controller: what each level's preparation brings, play counting, the progress display,
// the endless-mode message, the continue decision, the back key and the developer keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/floating_message.hpp"
#include "run/o_ctr_main.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/run_fixture.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "screens/hud/o_back_main.hpp"
#include "stages/ambient/o_ctr_fireworks.hpp"
#include "stages/ambient/o_ctr_smoke.hpp"
#include "stages/ambient/o_planet_rotating.hpp"
#include "stages/ambient/o_space_effects.hpp"
#include "stages/ancient/o_ctr_RiverCity.hpp"
#include "stages/arena/o_ctr_arena.hpp"
#include "stages/desert/o_ctr_desert.hpp"
#include "stages/mountain/o_ctr_mountain.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/text/texts.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// Texts drawn in the last frame, in drawing order.
std::vector<const engine::DrawCmd*> textsDrawn(Game& game, const std::string& text) {
    // The pointers lead into the game's display list, so use them before another frame is run.
    // Outline copies carry the same text and are returned as well, and the match is on the whole
    // string, so "Level 4%" does not find "Level 40%".
    std::vector<const engine::DrawCmd*> out;
    for (const engine::DrawCmd& c : game.displayList().cmds)
        if (c.kind == engine::DrawKind::Text && c.text == text) out.push_back(&c);
    return out;
}

} // namespace

TEST(RunController, EachLevelIsPreparedFromItsRow) {
    struct Case {
        int level;
        const char* screen;
        const char* music;
        const char* character;
        bool weather;
        int space;
    };
    // Only levels 3 and 4 have weather, and only level 5 flies another character and sets the
    // space flag.
    const Case cases[] = {
        {1, "Desert Town", "snd_music_desert", "spr_balloon", false, 0},
        {2, "Arena", "snd_music_arena", "spr_balloon", false, 0},
        {3, "Ancient City", "snd_music_ancientCity", "spr_balloon", true, 0},
        {4, "Mountain Village", "snd_music_mountain", "spr_balloon", true, 0},
        {5, "Outer Space", "snd_music_space", "spr_rocketMan", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        RunFixture f;
        f.bootWithArt(1, engine::Platform::Android, true); // analytics on: a phone with a network
        ASSERT_EQ(startUpVars(f.g()).use_GA_Tracking, 1);
        // Drops the screens recorded during boot, so the comparison below can demand exactly one
        // entry: this level's.
        f.runServices.screens.clear();
        // Booting may already have stopped sounds, so only the increase from here counts.
        const int stopsBefore = f.audio.stopAlls;
        titleVars(f.g()).charSelected = 0; // no character applied yet: each level flies its own default
        f.startRun(c.level);
        GlobalState& g = f.g();
        ASSERT_NE(g.currLevel, nullptr);
        EXPECT_EQ(g.currLevel->eLevel, c.level);
        EXPECT_EQ(g.lastBackground, c.level);
        ASSERT_NE(f.game->background().sprite, nullptr);
        EXPECT_EQ(f.game->background().sprite->name, g.currLevel->levelBackground);
        EXPECT_EQ(f.runServices.screens, std::vector<std::string>{c.screen});
        EXPECT_GT(f.audio.stopAlls, stopsBefore) << "the title music ends";
        // Must hold before back() is read, as that is undefined on an empty list.
        ASSERT_FALSE(f.audio.plays.empty());
        // The music has to be the last sound started. It is started after the title music was
        // stopped and nothing may follow it during the preparation.
        EXPECT_EQ(f.audio.plays.back().sound, c.music);
        EXPECT_EQ(f.audio.plays.back().priority, 1);
        EXPECT_TRUE(f.audio.plays.back().loop);
        EXPECT_EQ(g.levelSound, c.music);
        ASSERT_NE(g.sprMain, nullptr);
        EXPECT_EQ(g.sprMain->name, c.character);
        // Compares the sprites themselves and not their names: the balloon has to carry the very
        // sprite the level chose.
        EXPECT_EQ(f.balloon()->sprite, g.sprMain);
        EXPECT_EQ(g.inSpaceBgr, c.space);
        const o_ctr_weather* w = f.game->first<o_ctr_weather>();
        EXPECT_EQ(w != nullptr, c.weather);
        // On levels without weather the pointer is null and there is no alarm to look at.
        if (w) {
            EXPECT_EQ(w->alarm[0], 100) << "the first weather check 100 frames into the run";
        }
        EXPECT_EQ(f.game->count<o_ctr_main>(), 1);
        EXPECT_EQ(f.game->count<o_ctr_obst>(), 1);
    }
}

TEST(RunController, EffectsOffAndMusicOffLeaveTheirPartsOut) {
    RunFixture f;
    f.bootWithArt();
    // Both switches are set between boot and the run's start, because the level's preparation is
    // what reads them.
    startUpCommonVars(f.g()).offEffects = 1;
    startUpCommonVars(f.g()).soundOn = 0;
    // Forgets what played during boot, leaving only sounds from the run itself to be searched for
    // the level music.
    f.audio.plays.clear();
    f.startRun(3);
    EXPECT_EQ(f.game->first<o_ctr_weather>(), nullptr) << "no weather with effects off";
    EXPECT_TRUE(runVars(f.g()).levelSound.empty());
    for (const auto& p : f.audio.plays)
        EXPECT_NE(p.sound, "snd_music_ancientCity");
    // Starts a second run with the same switches: effects off removes the decorations of space but
    // must not clear the flag that says the level is in space.
    f.startRun(5);
    EXPECT_EQ(runVars(f.g()).inSpaceBgr, 1) << "Outer Space is still space";
}

TEST(RunController, EachLevelGetsItsOwnStageAndOnlyItsOwnEffects) {
    for (int level = 1; level <= 5; ++level) {
        for (int off : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " effects off " << off);
            RunFixture f;
            f.bootWithArt();
            startUpCommonVars(f.g()).offEffects = off;
            f.startRun(level);
            Game& game = *f.game;
            // Counting the common base catches a stage of any kind, so a second or wrong one would
            // show up here as well as in the checks by type. Level 5 has no stage controller at
            // all.
            EXPECT_EQ(game.count<StageController>(), level == 5 ? 0 : 1)
                << "the stage dresses the level either way";
            EXPECT_EQ(game.count<o_ctr_desert>(), level == 1 ? 1 : 0);
            EXPECT_EQ(game.count<o_ctr_arena>(), level == 2 ? 1 : 0);
            EXPECT_EQ(game.count<o_ctr_RiverCity>(), level == 3 ? 1 : 0);
            EXPECT_EQ(game.count<o_ctr_mountain>(), level == 4 ? 1 : 0);
            // Null on level 5, which has no stage.
            if (const StageController* stage = game.first<StageController>()) {
                EXPECT_EQ(stage->x, 10);
                EXPECT_EQ(stage->y, 10);
            }
            EXPECT_EQ(game.count<o_ctr_smoke>(), level == 1 && !off ? 1 : 0);
            // One number serves all the space decorations: 1 on level 5 with effects on, otherwise
            // 0. The planets come in pairs, hence twice that number.
            const int space = level == 5 && !off ? 1 : 0;
            EXPECT_EQ(game.count<o_space_effects>(), space);
            EXPECT_EQ(game.count<o_ctr_fireworks>(), space);
            EXPECT_EQ(game.count<o_planet_rotating>(), 2 * space);
            game.forEach<o_planet_rotating>([](o_planet_rotating& p) { EXPECT_TRUE(p.visible); });
        }
    }
}

TEST(RunController, EveryEntryCountsAPlayAndStartsAfresh) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(2);
    // The counts are taken after the first run has started, so the checks below need only the
    // difference and not the number of plays at boot.
    const int plays = startUpVars(f.g()).numPlays;
    const int levelPlays = runVars(f.g()).currLevel->lvlPlays;
    EXPECT_GE(plays, 1);
    // Leaves traces of a run in progress, each of which the restart has to wipe.
    runVars(f.g())._score = 40;
    runVars(f.g()).obstPassed = 12;
    runVars(f.g()).myLives = 1;
    runVars(f.g()).QM_effect = 5;
    f.startRun(2); // restart
    EXPECT_EQ(startUpVars(f.g()).numPlays, plays + 1);
    EXPECT_EQ(runVars(f.g()).currLevel->lvlPlays, levelPlays + 1);
    EXPECT_EQ(runVars(f.g())._score, 0);
    EXPECT_EQ(runVars(f.g()).obstPassed, 0);
    EXPECT_EQ(runVars(f.g()).myLives, 0);
    EXPECT_EQ(runVars(f.g()).QM_effect, 0);
    f.startRun(3);
    EXPECT_EQ(startUpVars(f.g()).numPlays, plays + 2);
    // numPlays has grown over all levels, while lvlPlays belongs to one level and so begins at 1
    // here in spite of the two Arena runs.
    EXPECT_EQ(runVars(f.g()).currLevel->lvlPlays, 1) << "Ancient City's first run";
}

TEST(RunController, ProgressIsRoundedAndCappedAtAHundred) {
    struct Case {
        int passed, goal, percent;
    };
    // 15 of 40 is 37.5 and rounds up to 38; 1 of 30 is 3.3 and rounds down to 3. 31 of 30 would be
    // 103 and is held at 100, since obstacles can still be passed once the goal is reached.
    const Case cases[] = {{9, 20, 45}, {0, 30, 0}, {15, 40, 38}, {1, 30, 3}, {30, 30, 100}, {31, 30, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(levelProgressPercent(c.passed, c.goal), c.percent) << c.passed;
}

TEST(RunController, ShowsTheProgressOnTopOfEverythingWhilePlaying) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(1); // a goal of 30
    // 12 of 30 gives the 40% looked for below.
    runVars(f.g()).obstPassed = 12;
    f.hover(1);
    const auto drawn = textsDrawn(*f.game, "Level 40%");
    // All five have the same text. The black copies come first and the white one last, or the
    // outline would cover the letters.
    ASSERT_EQ(drawn.size(), 5u) << "four outline copies and the text";
    EXPECT_EQ(drawn.back()->color, engine::colors::white);
    EXPECT_EQ(drawn.front()->color, engine::colors::black);
    EXPECT_DOUBLE_EQ(drawn.back()->x, 50);
    EXPECT_DOUBLE_EQ(drawn.back()->y, 45);
    EXPECT_EQ(drawn.back(), &f.game->displayList().cmds.back() - 0) << "after every other draw";

    // Either flag alone must hide the display. Each is put back to 0 before the next is tried, so
    // that the first cannot hide the text on behalf of the second.
    for (int* flag : {&startUpVars(f.g()).inEndlessMode, &runVars(f.g()).levelCompleted}) {
        *flag = 1;
        f.hover(1);
        EXPECT_TRUE(textsDrawn(*f.game, "Level 40%").empty());
        *flag = 0;
    }
}

// With a face as wide as the window's, "Level 100%" is wider than 100 px: the display stays
// centred on x 50 while the text fits and moves right just enough when it does not.
TEST(RunController, TheProgressStaysInsideTheRoomAtEveryValue) {
    class WideFace final : public engine::FontMetrics {
    public:
        double textWidth(const engine::Font& font, std::string_view line) override {
            // The width depends only on the number of characters, so the ten of "Level 100%" make
            // the widest text and the eight of "Level 0%" the narrowest.
            return static_cast<double>(line.size()) * font.size() * 0.68;
        }
        double lineHeight(const engine::Font& font) override { return font.size() * 1.2; }
    } wide;
    RunFixture f;
    f.bootWithArt();
    // The game goes on using this object through the pointer. It is declared before the fixture so
    // that it outlives the game, and is taken out again at the end.
    f.game->setFontMetrics(&wide);
    f.startRun(1); // a goal of 30
    // Goes one past the goal, so the capped text is measured as well.
    for (int passed = 0; passed <= 31; ++passed) {
        runVars(f.g()).obstPassed = passed;
        f.hover(1);
        const std::string text = "Level " + std::to_string(levelProgressPercent(passed, 30)) + "%";
        const auto drawn = textsDrawn(*f.game, text);
        ASSERT_EQ(drawn.size(), 5u) << text;
        // Checks the left edge of each copy, since an outline copy may reach further left than the
        // text itself.
        for (const engine::DrawCmd* c : drawn)
            EXPECT_GE(c->x + c->ox, 0) << text;
        // The text is centred, so its horizontal offset is minus half its width.
        const double half = -drawn.back()->ox;
        // Five pixels are kept free on the left. A text 80 wide has a half of 40 and stays at 50;
        // one 110 wide has a half of 55 and moves to 60.
        EXPECT_DOUBLE_EQ(drawn.back()->x, std::max(50.0, half + 5)) << text;
    }
    f.game->setFontMetrics(nullptr);
}

TEST(RunController, AfterTheLastLevelEveryRunSaysItGoesOnInEndlessMode) {
    for (int completed : {0, 1}) {
        RunFixture f;
        f.bootWithArt();
        titleVars(f.g()).lastLevelCompleted = completed;
        startUpVars(f.g()).highScore = 10; // past the Arena's first-run help, the only other floating message
        // The second run shows that the message belongs to each run and not to the session:
        // endlessMsgShown has to start again for it to appear.
        for (int run = 0; run < 2; ++run) {
            f.startRun(2);
            f.hover(1);
            // Nothing is there after the first frame; the message comes with the second. In the
            // second run this also shows that the earlier message did not carry over.
            EXPECT_EQ(f.game->count<engine::FloatingMessage>(), 0);
            f.hover(1);
            const engine::FloatingMessage* m = f.game->first<engine::FloatingMessage>();
            EXPECT_EQ(m != nullptr, completed == 1);
            EXPECT_EQ(runVars(f.g()).endlessMsgShown, completed);
            // Without the last level completed there is no message, so its properties cannot be
            // read.
            if (!m) continue;
            EXPECT_EQ(m->text, std::string(sGetText(0, 17)));
            EXPECT_EQ(m->options.color, engine::colors::yellow);
            EXPECT_DOUBLE_EQ(m->options.outlineThickness, 2);
            EXPECT_NEAR(m->x, 240, 0.1);
            EXPECT_NEAR(m->y, 200, 0.1);
            f.hover(5);
            EXPECT_EQ(f.game->count<engine::FloatingMessage>(), 1) << "once per run";
        }
    }
}

TEST(RunController, ADeclinedContinueCrashesFiveFramesLaterAndEndsTheRunOnce) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(2);
    o_ctr_main& ctr = *f.game->first<o_ctr_main>();
    runVars(f.g()).hasContinueAccepted = 0;
    // The alarm is set by hand in place of the continue dialog. Four frames must pass without
    // effect and the fifth brings the decision.
    ctr.alarm[o_ctr_main::kContinueDecision] = 5;
    f.hover(4);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0);
    f.hover(1);
    EXPECT_EQ(runVars(f.g()).isGameOver, 1);
    EXPECT_DOUBLE_EQ(f.balloon()->vspeed, 4) << "falling";
    // The alarm and the draw belong to the same frame, so the crash and the game-over sequence are
    // both visible after a single hover.
    EXPECT_EQ(ctr.gameOverCalled, 1) << "the game-over sequence ran at the draw";
    EXPECT_TRUE(f.game->first<o_back_main>()->visible);
    // The game-over sequence writes settings, so an unchanged number of writes after 60 more
    // frames shows that it did not run again.
    const auto writes = f.trace.settingsWrites().size();
    f.hover(60);
    EXPECT_EQ(f.trace.settingsWrites().size(), writes) << "and never again";
}

TEST(RunController, AnAcceptedContinueResumesWithTheBalloonSaved) {
    RunFixture f;
    f.bootWithArt();
    f.startRun(2);
    o_ctr_main& ctr = *f.game->first<o_ctr_main>();
    o_balloon& b = *f.balloon();
    // Builds the paused state by hand: balloon hidden and still, no new swords, continue accepted.
    // Each part has to be undone by the decision in the next frame.
    b.visible = false;
    b.vspeed = 0;
    obstacleVars(f.g()).createSwords = 0;
    runVars(f.g()).isInContinueMode = 1;
    runVars(f.g()).hasContinueAccepted = 1;
    ctr.alarm[o_ctr_main::kContinueDecision] = 1;
    f.hover(1);
    EXPECT_EQ(runVars(f.g()).isInContinueMode, 0);
    EXPECT_EQ(obstacleVars(f.g()).createSwords, 1);
    // Columns do not return at once: the controller's top-up alarm is set to 30 frames.
    EXPECT_EQ(f.game->first<o_ctr_obst>()->alarm[o_ctr_obst::kColumnTopUp], 30);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(runVars(f.g()).myLives, 0) << "the life given is spent at once";
    // The spent life buys this protection, which the alarm below ends after 90 frames. That way
    // the balloon does not crash again the moment it returns.
    EXPECT_EQ(runVars(f.g()).isInvincible, 1);
    EXPECT_EQ(ctr.alarm[o_ctr_main::kInvincibilityEnd], 90);
    EXPECT_EQ(runVars(f.g()).isGameOver, 0);
}

TEST(RunController, OnAndroidAndDesktopTheBackKeyLeavesACrashedRun) {
    for (auto platform : {engine::Platform::Android, engine::Platform::Desktop, engine::Platform::Ios}) {
        RunFixture f;
        f.bootWithArt(1, platform);
        f.startRun(2);
        engine::FrameInput back;
        back.events.push_back({engine::InputEvent::Type::KeyDown, 0, 0, engine::keys::Back});
        // The release gets a frame of its own, so the second press counts as a new one and not as
        // a key still held down.
        engine::FrameInput up;
        up.events.push_back({engine::InputEvent::Type::KeyUp, 0, 0, engine::keys::Back});
        f.game->runFrame(back);
        f.game->runFrame(up);
        EXPECT_EQ(f.game->room()->name, "rm_game") << "before a crash the key does nothing here";
        // The only difference between the two presses is this flag, so it alone decides whether
        // the key leaves the run.
        runVars(f.g()).isGameOver = 1;
        f.game->runFrame(back);
        f.game->runFrame(up);
        // Escape or Backspace on a desktop is Android's back key; iOS has none.
        EXPECT_EQ(f.game->room()->name, platform == engine::Platform::Ios ? "rm_game" : "rm_start");
    }
}

TEST(RunController, DeveloperKeysEndOrRestartTheGame) {
    {
        // Each key gets a game of its own, because the first one abandons the run and the second
        // ends the game.
        RunFixture f;
        f.bootWithArt();
        f.startRun(2);
        engine::FrameInput r;
        r.events.push_back({engine::InputEvent::Type::KeyDown, 0, 0, engine::keys::R});
        f.game->runFrame(r);
        EXPECT_EQ(f.game->room()->name, "rm_boot") << "the game starts again from its first room";
    }
    RunFixture f;
    f.bootWithArt();
    f.startRun(2);
    // The fonts must exist beforehand, otherwise finding them null afterwards would prove nothing.
    ASSERT_NE(startUpCommonVars(f.g()).fontScore, nullptr);
    engine::FrameInput x;
    x.events.push_back({engine::InputEvent::Type::KeyDown, 0, 0, engine::keys::X});
    f.game->runFrame(x);
    EXPECT_TRUE(f.game->ended());
    EXPECT_EQ(startUpCommonVars(f.g()).fontScore, nullptr) << "the sprite fonts are released at game end";
    EXPECT_EQ(startUpCommonVars(f.g()).fontGame, nullptr);
    EXPECT_EQ(startUpCommonVars(f.g()).fontGameSmall, nullptr);
}
