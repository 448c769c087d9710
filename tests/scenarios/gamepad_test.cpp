// Playing with a gamepad alone, from a timeline as the headless runner reads it: A shows the
// focus ring and presses, the d-pad moves the focus, a held trigger sinks the balloon, a pad
// pulled out mid-run pauses it and Start resumes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/timeline.hpp"
#include "engine/pause.hpp"
#include "run/o_balloon.hpp"
#include "screens/buttons/o_levels.hpp"
#include "screens/focus/o_keyFocus.hpp"
#include "screens/levels/o_levelGUI.hpp"
#include "screens/menu_fixture.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {

class PadSession {
public:
    explicit PadSession(const std::string& text) {
        std::istringstream in(text);
        app::TimelineError error;
        EXPECT_TRUE(app::parseTimeline(in, timeline_, error)) << error.line << ": " << error.message;
    }
    // Runs the game up to and including frame `last` of the timeline.
    void playTo(MenuFixture& f, long last) {
        while (frame_ < last) {
            ++frame_;
            f.game->runFrame(timeline_.eventsAt(frame_, cursor_));
        }
    }

private:
    app::Timeline timeline_;
    std::size_t cursor_ = 0;
    long frame_ = 0;
};

} // namespace

TEST(Gamepad, PadAloneStartsARunSinksPausesAndResumes) {
    MenuFixture f;
    f.edit([](engine::IniStore& ini) { ini.writeString("Level2", "init3", "x"); });
    f.bootMenu();
    PadSession pad("2 pad-down a\n2 pad-up a\n"                   // the ring on the start button
                   "3 pad-down dpad-left\n3 pad-up dpad-left\n"   // the levels button
                   "4 pad-down a\n4 pad-up a\n"                   // pressed: the level select
                   "6 pad-down dpad-right\n6 pad-up dpad-right\n" // Arena
                   "7 pad-down a\n7 pad-up a\n"                   // a run of Arena
                   "40 pad-down right-trigger\n"                  // held: the balloon sinks
                   "70 pad-removed\n"                             // pulled out: paused
                   "80 pad-down start\n80 pad-up start\n");       // another pad's Start: resumed
    pad.playTo(f, 3);
    EXPECT_EQ(keyFocus(*f.game)->focused(), f.game->first<o_levels>());
    pad.playTo(f, 4);
    ASSERT_EQ(f.roomName(), "rm_levels");
    pad.playTo(f, 6);
    const auto* arena = dynamic_cast<o_levelGUI*>(keyFocus(*f.game)->focused());
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->lvlObj->eLevel, 2);
    pad.playTo(f, 7);
    ASSERT_EQ(f.roomName(), "rm_game");
    EXPECT_EQ(runVars(f.g()).currLevel->eLevel, 2);

    pad.playTo(f, 39);
    const o_balloon* balloon = f.game->first<o_balloon>();
    ASSERT_NE(balloon, nullptr);
    const double rising = balloon->vspeed;
    EXPECT_LT(rising, 0) << "the balloon rises by itself";
    pad.playTo(f, 60);
    EXPECT_GT(balloon->vspeed, rising) << "the held trigger sinks it";
    EXPECT_FALSE(engine::Pause::paused(*f.game));
    pad.playTo(f, 72);
    EXPECT_TRUE(engine::Pause::paused(*f.game)) << "a pad pulled out mid-run pauses";
    pad.playTo(f, 82);
    EXPECT_FALSE(engine::Pause::paused(*f.game)) << "Start resumes";
}

TEST(Gamepad, TimelineRefusesBadPadLines) {
    struct Row {
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {"1 pad-down\n", "pad-down takes a pad button name"},
        {"1 pad-up a b\n", "pad-up takes a pad button name"},
        {"1 pad-down z\n", "unknown pad button 'z'"},
        {"1 pad-removed a\n", "pad-removed takes nothing more"},
    };
    for (const Row& r : rows) {
        std::istringstream in(r.text);
        app::Timeline t;
        app::TimelineError error;
        EXPECT_FALSE(app::parseTimeline(in, t, error)) << r.text;
        EXPECT_EQ(error.message, r.message);
    }
}
