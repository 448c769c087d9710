// The pause button: what a pause holds and shows, what refuses it, the sounds, the system
// suspension, and taps in any order.
#include <gtest/gtest.h>

#include "engine/pause.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/hud/score_display.hpp"
#include "screens/hud_fixture.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"

using hud_support::HudFixture;
using hud_support::o_test_play;

namespace {

// Drives the HUD's pause and back buttons with simulated touches, keys and suspensions, then reads
// the result from the instances, the drawn commands and the fake mixer. SetUp boots the game into
// the HUD test room, so a test starts with the play already running. The accessors look their
// instance up on every call, which keeps them usable after a room change has replaced the objects.
// A second tap on the pause button undoes the first, so many tests tap twice and compare both
// sides. The back key cases boot by themselves, because the platform is one of their parameters.
class PauseButtonTest : public HudFixture, public ::testing::Test {
protected:
    void SetUp() override { bootHud(); }
    game::obj_pause& button() { return one<game::obj_pause>(); }
    game::o_back_main& back() { return one<game::o_back_main>(); }
    o_test_play& play() { return one<o_test_play>(); }
    void tapPause() { tap(button().x, button().y); }
    bool paused() { return engine::Pause::paused(*game); }
    // Takes the first "PAUSED" command of that colour in the last drawn frame. The text is drawn
    // twice, in black and in white, so the colour tells the two apart. The -1 means not drawn at
    // all, which differs from drawn with alpha 0.
    double pausedTextAlpha(engine::Color c) {
        for (const auto& t : texts("PAUSED"))
            if (t.color == c) return t.alpha;
        return -1;
    }
};

TEST_F(PauseButtonTest, StartsAsAHalfSeenPlayButtonWithTheBackButtonHidden) {
    EXPECT_DOUBLE_EQ(button().alpha, 0.6);
    EXPECT_DOUBLE_EQ(button().frame, 0);
    EXPECT_DOUBLE_EQ(button().animSpeed, 0);
    EXPECT_FALSE(back().visible);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(texts("PAUSED").empty());
}

TEST_F(PauseButtonTest, APauseHoldsEverythingButTheButtonsAndFadesInOverAQuarterSecond) {
    frames(2);
    tapPause(); // the play's timers ran earlier in this frame; its step would have come after
    const int steps = play().steps, alarms = play().alarms;
    ASSERT_TRUE(paused());
    EXPECT_DOUBLE_EQ(button().alpha, 1);
    EXPECT_DOUBLE_EQ(button().frame, 1);
    EXPECT_TRUE(back().visible);
    EXPECT_TRUE(play().frozen);
    EXPECT_TRUE(one<game::o_scoreDisplay>().frozen);
    EXPECT_FALSE(button().frozen);
    EXPECT_FALSE(back().frozen);

    // "PAUSED" and the picture fade in together over R/4 = 7.5 frames; the shadow at half.
    double before = pausedTextAlpha(engine::colors::white);
    // The text is already drawn in the frame of the tap, but fully transparent; a missing text
    // would give -1 and fail here.
    EXPECT_DOUBLE_EQ(before, 0);
    // Eight frames are just enough to reach the cap: frame 1 gives 1/7.5 = 0.133, frame 7 gives
    // 0.933, and frame 8 would give 1.067 and is cut to 1. A ninth would also give 1 and break the
    // check that alpha strictly grows.
    for (int f = 1; f <= 8; ++f) {
        frames(1);
        const double a = pausedTextAlpha(engine::colors::white);
        EXPECT_NEAR(a, std::min(1.0, f / 7.5), 1e-9) << "frame " << f;
        EXPECT_NEAR(pausedTextAlpha(engine::colors::black), a / 2, 1e-9);
        EXPECT_GT(a, before);
        before = a;
    }
    const engine::Pause* pause = engine::Pause::current(*game);
    ASSERT_NE(pause, nullptr);
    EXPECT_DOUBLE_EQ(pause->options().overlayAlpha, 0.5);
    EXPECT_EQ(pause->options().overlayColor, (engine::Color{20, 15, 35}));
    // Runs on well past the end of the fade, to show that the hold does not end with it.
    frames(30);
    EXPECT_EQ(play().steps, steps);
    EXPECT_EQ(play().alarms, alarms);

    // Drawn in this order: the blurred picture, the button, "PAUSED" (shadow, then white), the
    // back-to-menu button.
    const auto& cmds = game->displayList().cmds;
    // Gives the index of the first matching command, or the size of the list when there is none.
    auto at = [&](auto pred) { return std::find_if(cmds.begin(), cmds.end(), pred) - cmds.begin(); };
    const auto picture = at([](const auto& c) { return c.kind == engine::DrawKind::Picture; });
    const auto pauseSprite =
        at([&](const auto& c) { return c.kind == engine::DrawKind::Sprite && c.sprite == button().sprite; });
    const auto shadow =
        at([](const auto& c) { return c.text == "PAUSED" && c.color == engine::colors::black; });
    const auto white =
        at([](const auto& c) { return c.text == "PAUSED" && c.color == engine::colors::white; });
    const auto backSprite =
        at([&](const auto& c) { return c.kind == engine::DrawKind::Sprite && c.sprite == back().sprite; });
    EXPECT_LT(picture, pauseSprite);
    EXPECT_LT(pauseSprite, shadow);
    EXPECT_LT(shadow, white);
    EXPECT_LT(white, backSprite);
    // Closes the chain of strict comparisons: the last index is inside the list, so the four
    // smaller ones are too, and all five commands were really found.
    EXPECT_LT(backSprite, static_cast<long>(cmds.size()));
    EXPECT_GT(cmds[static_cast<std::size_t>(picture)].blur, 0);
    const engine::DrawCmd& w = cmds[static_cast<std::size_t>(white)];
    EXPECT_DOUBLE_EQ(w.x, 240);
    EXPECT_DOUBLE_EQ(w.y, 250);
    EXPECT_EQ(w.font, startUpCommonVars(g()).fontGameSmall);
    const engine::DrawCmd& s = cmds[static_cast<std::size_t>(shadow)];
    // The shadow lies 2 to the right of the white text at 240, 250 and 2 below it.
    EXPECT_DOUBLE_EQ(s.x, 242);
    EXPECT_DOUBLE_EQ(s.y, 252);

    tapPause();
    EXPECT_FALSE(paused());
    EXPECT_DOUBLE_EQ(button().alpha, 0.6);
    EXPECT_DOUBLE_EQ(button().frame, 0);
    EXPECT_FALSE(back().visible);
    EXPECT_FALSE(play().frozen);
    EXPECT_EQ(play().steps, steps + 1); // the play steps in the very frame of the resume
    frames(1);
    EXPECT_EQ(play().steps, steps + 2);
    EXPECT_TRUE(texts("PAUSED").empty());
}

// One outcome of a run that must refuse a pause; either flag being 1 is enough.
struct Refusal {
    const char* name;
    int isGameOver, levelCompleted;
};

// Takes only the parameter interface, because PauseButtonTest already brings in ::testing::Test;
// TestWithParam would add a second copy of that base.
class PauseRefusedTest : public PauseButtonTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PauseRefusedTest, TapsAndSuspensionsDoNothing) {
    runVars(g()).isGameOver = GetParam().isGameOver;
    runVars(g()).levelCompleted = GetParam().levelCompleted;
    tapPause();
    suspend();
    // Asks for the pause directly through the button's event, so the refusal is shown to hold
    // without a touch or a suspension as well.
    button().onUserEvent(game::obj_pause::kPause);
    frames(1);
    EXPECT_FALSE(paused());
    EXPECT_DOUBLE_EQ(button().frame, 0);
    EXPECT_DOUBLE_EQ(button().alpha, 0.6);
    EXPECT_FALSE(play().frozen);
    // The mixer counts every pauseAll call, even one it ignores, so 0 means the sound was not
    // touched at all.
    EXPECT_EQ(mixer.pauses, 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PauseRefusedTest,
                         ::testing::Values(Refusal{"AfterACrash", 1, 0}, Refusal{"LevelCompleted", 0, 1},
                                           Refusal{"EndlessMode", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseButtonTest, ASystemSuspensionPausesAndASecondOneChangesNothing) {
    suspend();
    ASSERT_TRUE(paused());
    EXPECT_TRUE(back().visible);
    // Two commands: the shadow and the white text.
    EXPECT_TRUE(texts("PAUSED").size() == 2);
    frames(3);
    suspend();
    EXPECT_TRUE(paused());
    EXPECT_EQ(game->count<engine::Pause>(), 1);
    // One tap is enough to resume, so the two suspensions did not stack.
    tapPause();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(play().frozen);
}

TEST_F(PauseButtonTest, AHiddenPauseButtonTakesNoTaps) {
    button().visible = false; // as when the run's objects are cleared away
    tapPause();
    EXPECT_FALSE(paused());
}

TEST_F(PauseButtonTest, MashingThePauseButtonAlwaysEndsInAConsistentState) {
    // Cycles through press, release and tap. The last two rounds are 39, a press, and 40, a
    // release, so the loop ends with the finger up.
    for (int i = 0; i < 41; ++i) {
        if (i % 3 == 0)
            press(button().x, button().y);
        else if (i % 3 == 1)
            release(button().x, button().y);
        else
            tap(button().x, button().y);
        // Whatever the last touch did, the frozen play, the back button and the button's frame
        // must all agree with this one answer.
        const bool p = paused();
        EXPECT_EQ(play().frozen, p);
        EXPECT_EQ(back().visible, p);
        EXPECT_DOUBLE_EQ(button().frame, p ? 1 : 0);
        EXPECT_LE(game->count<engine::Pause>(), 1);
    }
    if (paused()) tapPause();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(play().frozen);
    EXPECT_FALSE(game->touchHeld());
}

// --- Sounds --------------------------------------------------------------------------------------

TEST_F(PauseButtonTest, SoundsPauseAndResumeWithTheGame) {
    game->audio().play("snd_music_desert", 1, true);
    tapPause();
    // The lookup finds the latest play of a name.
    ASSERT_TRUE(mixer.voice("snd_music_desert")->paused);
    tapPause();
    EXPECT_FALSE(mixer.voice("snd_music_desert")->paused);
    EXPECT_FALSE(mixer.mixerPaused());
}

TEST_F(PauseButtonTest, WithMusicOffPausedEffectsStayPausedAndTheNextPauseHoldsNewOnes) {
    startUpCommonVars(g()).soundOn = 0;
    game->audio().play("snd_coinCollect", 1, false);
    tapPause();
    tapPause();
    EXPECT_FALSE(paused());
    // Resuming the mixer would clear the mark on all voices, so this shows the mixer itself is
    // still paused although the game runs.
    EXPECT_TRUE(mixer.voice("snd_coinCollect")->paused); // the earlier effect stays paused
    game->audio().play("snd_bird01", 1, false);
    EXPECT_FALSE(mixer.voice("snd_bird01")->paused); // a new one plays
    tapPause();
    // The mixer ignores a pause while it is already paused, so the new effect is held only if the
    // mixer is resumed first and then paused again.
    EXPECT_TRUE(mixer.voice("snd_bird01")->paused); // and the next pause holds it
    EXPECT_TRUE(mixer.voice("snd_coinCollect")->paused);
}

// --- The back-to-menu button ----------------------------------------------------------------------

TEST_F(PauseButtonTest, BackToMenuWhilePausedGoesToTheTitleWithNothingLeftPaused) {
    game->audio().play("snd_music_desert", 1, true);
    tapPause();
    frames(2);
    tap(back().x, back().y);
    EXPECT_EQ(mixer.count("snd_button"), 1);
    // The click starts while the mixer is paused, and a voice started then plays at once.
    EXPECT_FALSE(mixer.voice("snd_button")->paused);
    // The title, opening, stops every sound left and starts its own music.
    ASSERT_NE(mixer.voice("snd_start_screen01"), nullptr);
    EXPECT_TRUE(mixer.voice("snd_start_screen01")->live);
    EXPECT_FALSE(mixer.voice("snd_start_screen01")->paused);
    // Stopping clears only the live mark of a voice, so that is what is checked for the old music.
    EXPECT_FALSE(mixer.voice("snd_music_desert")->live);
    // A mixer left paused would ignore the next pause.
    EXPECT_FALSE(mixer.mixerPaused());
    EXPECT_EQ(game->room()->name, "rm_start");
    for (const auto& inst : game->instances())
        EXPECT_FALSE(inst->frozen) << inst->type()->name;
}

TEST_F(PauseButtonTest, TheHiddenBackButtonTakesNoTapsDuringPlay) {
    tap(back().x, back().y);
    frames(1);
    EXPECT_EQ(game->room()->name, "rm_hud_test");
    EXPECT_EQ(mixer.count("snd_button"), 0);
}

TEST_F(PauseButtonTest, AfterACrashTheBackButtonClicksByTheEffectsSwitch) {
    for (int effects : {0, 1}) {
        SCOPED_TRACE(effects);
        // The first pass ends on the title, so the second needs the HUD room again, with fresh
        // objects.
        game->gotoRoom(hud_support::hudRoom());
        frames(1);
        runVars(g()).isGameOver = 1;
        startUpCommonVars(g()).soundEffectsOn = effects;
        // Shown by hand, since only the flag is set here and a hidden button takes no taps.
        back().visible = true;
        // The mixer keeps its voices from one pass to the next, so the clicks are counted as a
        // difference: 0 with effects off, 1 with them on.
        const int clicks = mixer.count("snd_button");
        tap(back().x, back().y);
        EXPECT_EQ(game->room()->name, "rm_start");
        EXPECT_EQ(mixer.count("snd_button") - clicks, effects);
    }
}

struct BackKey {
    engine::Platform platform;
    int isGameOver;
    // Whether the key leads to the title; otherwise the game stays in the HUD room.
    bool leaves;
};

class BackKeyTest : public HudFixture, public ::testing::TestWithParam<BackKey> {};

// Escape and Backspace on a desktop do what Android's back key does.
TEST_P(BackKeyTest, LeavesForTheTitleOnAndroidAndDesktopAfterACrash) {
    bootHud(GetParam().platform);
    runVars(g()).isGameOver = GetParam().isGameOver;
    key(engine::keys::Back);
    EXPECT_EQ(game->room()->name, GetParam().leaves ? "rm_start" : "rm_hud_test");
}

// Android and desktop leave only once the run is over, while iOS stays even then.
INSTANTIATE_TEST_SUITE_P(Platforms, BackKeyTest,
                         ::testing::Values(BackKey{engine::Platform::Android, 1, true},
                                           BackKey{engine::Platform::Android, 0, false},
                                           BackKey{engine::Platform::Ios, 1, false},
                                           BackKey{engine::Platform::Desktop, 1, true},
                                           BackKey{engine::Platform::Desktop, 0, false}));

} // namespace
