// No sequence of touches and keys may crash the game, hang it or leave a run stuck: mashing all
// over the screen across rooms, holding through a room change, pausing during a crash. And the
// autopilot keeps playing run after run through crashes and the title.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/autopilot.hpp"
#include "engine/pause.hpp"
#include "run/obstacles/passage_list.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "screens/buttons/o_back.hpp"
#include "screens/hud/o_back_main.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/panels/o_gameOver.hpp"
#include "screens/title/o_start_btn.hpp"
#include "startup/global_state.hpp"
#include "startup/rooms.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using run_support::RunFixture;

namespace {

// What must hold in every frame of a run, whatever the player did.
void checkRunInvariants(Game& game, long frame) {
    // Each failure below is tagged with the frame number, so with the caller's seed trace a broken
    // frame can be found again.
    const RunVars& g = runVars(game.state());
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Instances that are created and never freed would show up here long before they used up
    // memory.
    ASSERT_LT(game.liveCount(), 400) << "instances pile up";
    // The list is compared only inside a run. In other rooms, or while no passage list exists,
    // there is nothing to match it with.
    if (!game.room() || game.room()->name != "rm_game" || !g.obst) return;
    int pieces = 0;
    game.forEach<o_column01>([&](o_column01&) { ++pieces; });
    // An ASSERT in this void helper leaves only the helper, so callers test HasFatalFailure()
    // after each call to stop their own loop.
    ASSERT_EQ(static_cast<std::size_t>(pieces), g.obst->size()) << "the passage list holds every live piece";
    // Equal counts alone could hide a destroyed piece listed in place of a live one, so each entry
    // is checked as well.
    for (const o_column01* p : g.obst->entries())
        ASSERT_TRUE(p->alive());
}

using testing_support::keyEvent;
using testing_support::touchEvent;

} // namespace

TEST(RunFaults, MashingEverywhereNeverBreaksTheGame) {
    // Odd seeds (1, 3, 5) play as Android and even ones (2, 4, 6) as Desktop, so both platforms
    // get three different mashes.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunFixture f;
        Game& game = f.bootWithArt(seed, seed % 2 ? engine::Platform::Android : engine::Platform::Desktop);
        engine::Random input(seed * 7919); // the player's own randomness, apart from the game's
        std::set<std::string> rooms;
        int runs = 0;
        const engine::RoomDef* last = nullptr;
        // A game that ends itself stops the loop early; otherwise the frame limit does.
        for (long frame = 0; frame < 6000 && !game.ended(); ++frame) {
            engine::FrameInput in;
            const int n = input.integer(0, 3);
            for (int i = 0; i < n; ++i) {
                // The ranges reach past the screen on all four sides, so touches that land outside
                // it are part of the mash.
                const double x = input.real(-20, 500), y = input.real(-20, 620);
                switch (input.integer(0, 9)) {
                case 0:
                case 1:
                case 2:
                    // Downs and ups are picked independently. A down may never be let go, and an
                    // up may come with no down before it.
                    in.events.push_back(touchEvent(engine::InputEvent::Type::TouchDown, x, y));
                    break;
                case 3:
                case 4:
                case 5:
                    in.events.push_back(touchEvent(engine::InputEvent::Type::TouchUp, x, y));
                    break;
                case 6: {
                    // On the title the back key leaves the game (or asks to): the mash keeps to Down there.
                    const bool title = game.room() == &game::rm_start();
                    // The chance is drawn before title is looked at, so the room does not change
                    // how many random numbers this pick uses.
                    in.events.push_back(
                        keyEvent(input.chance(0.5) ? engine::InputEvent::Type::KeyDown
                                                   : engine::InputEvent::Type::KeyUp,
                                 input.chance(0.7) || title ? engine::keys::Down : engine::keys::Back));
                    break;
                }
                case 7:
                    // Suspending is kept to about one in ten of these picks, so that most frames
                    // are still played.
                    if (input.chance(0.1)) in.events.push_back({engine::InputEvent::Type::Suspend, 0, 0, 0});
                    break;
                case 8: // the start, pause and back buttons, on purpose
                    for (const auto& inst : game.instances()) {
                        // Random points rarely hit a small button, so each live one of these four
                        // kinds gets a tap at the middle of its box. The loop only queues events;
                        // the instances react later, in runFrame.
                        if (!inst->alive() || !(inst->is<obj_pause>() || inst->is<o_back_main>() ||
                                                inst->is<game::o_start_btn>() || inst->is<game::o_back>()))
                            continue;
                        const engine::Rect b = inst->bbox();
                        in.events.push_back(touchEvent(engine::InputEvent::Type::TouchDown,
                                                       (b.left + b.right) / 2, (b.top + b.bottom) / 2));
                        in.events.push_back(touchEvent(engine::InputEvent::Type::TouchUp,
                                                       (b.left + b.right) / 2, (b.top + b.bottom) / 2));
                    }
                    break;
                default:
                    // R is pressed in only about one of 500 picks that come here.
                    if (input.chance(0.002))
                        in.events.push_back(keyEvent(engine::InputEvent::Type::KeyDown, engine::keys::R));
                    break;
                }
            }
            // All events picked above reach the game together, in the order they were queued,
            // within a single frame.
            game.runFrame(in);
            // Rooms are compared by address, so runs counts entries into rm_game from another
            // room. Starting again inside the same room adds nothing.
            if (game.room() != last) {
                last = game.room();
                if (last) rooms.insert(last->name);
                if (last && last->name == "rm_game") ++runs;
            }
            checkRunInvariants(game, frame);
            if (HasFatalFailure()) return;
        }
        // Without these checks the test could pass by mashing on one screen for all its frames and
        // never reaching a run.
        EXPECT_TRUE(rooms.count("rm_start"));
        EXPECT_TRUE(rooms.count("rm_game")) << "a tap somewhere started a run";
        EXPECT_GE(runs, 1);
    }
}

TEST(RunFaults, AHoldCarriedIntoTheRunSinksTheBalloonAtOnce) {
    RunFixture f;
    Game& game = f.bootWithArt();
    f.frames(2, true); // held on the title, and through the room change
    f.startRun(2);
    // The touch is still held in the first frame after the start, with no new press in between.
    f.frames(1, true);
    ASSERT_NE(f.balloon(), nullptr);
    // A negative vspeed is upward. One held frame makes it -4, a slower rise than the -5 seen
    // below once the touch is gone.
    EXPECT_DOUBLE_EQ(f.balloon()->vspeed, -4);
    f.frames(10, false);
    EXPECT_DOUBLE_EQ(f.balloon()->vspeed, -5);
    (void)game;
}

TEST(RunFaults, PausingDuringTheCrashIsRefusedAndTheBackButtonStillLeads) {
    RunFixture f;
    Game& game = f.bootWithArt();
    f.startRun(2);
    // Rise out of the room: the crash; mash the pause button while the balloon falls.
    const obj_pause* pause = game.first<obj_pause>();
    ASSERT_NE(pause, nullptr);
    // The box is read while the run is still going, so the taps have a fixed place to land
    // whatever the crash does to the button.
    const engine::Rect pb = pause->bbox();
    // With no touch held the balloon rises until the run is lost. The limit of 200 frames makes a
    // missing crash fail at the next check instead of looping forever.
    for (int i = 0; i < 200 && !runVars(f.g()).isGameOver; ++i)
        f.frames(1);
    ASSERT_EQ(runVars(f.g()).isGameOver, 1);
    for (int i = 0; i < 30; ++i) {
        engine::FrameInput in;
        in.events.push_back(touchEvent(engine::InputEvent::Type::TouchDown, (pb.left + pb.right) / 2,
                                       (pb.top + pb.bottom) / 2));
        in.events.push_back(touchEvent(engine::InputEvent::Type::TouchUp, (pb.left + pb.right) / 2,
                                       (pb.top + pb.bottom) / 2));
        game.runFrame(in);
        // Checked after every tap, since a pause that was let go by the next tap would be missed
        // at the end.
        EXPECT_FALSE(engine::Pause::paused(game));
    }
    const o_back_main* back = game.first<o_back_main>();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->visible);
    const engine::Rect bb = back->bbox();
    engine::FrameInput tap;
    tap.events.push_back(
        touchEvent(engine::InputEvent::Type::TouchDown, (bb.left + bb.right) / 2, (bb.top + bb.bottom) / 2));
    // Here the press and the release go in separate frames, unlike the mashed taps above.
    game.runFrame(tap);
    engine::FrameInput up;
    up.events.push_back(
        touchEvent(engine::InputEvent::Type::TouchUp, (bb.left + bb.right) / 2, (bb.top + bb.bottom) / 2));
    game.runFrame(up);
    // Two more frames let the room change finish before the room is read.
    f.frames(2);
    EXPECT_EQ(game.room()->name, "rm_start");
}

TEST(RunFaults, TheAutopilotPlaysRunAfterRunThroughCrashesAndRestarts) {
    RunFixture f;
    Game& game = f.bootWithArt(8);
    saveSelLevel(game, 5);
    auto pilot = app::makeAutopilot();
    int mostPassed = 0, panels = 0;
    engine::InstanceId lastPanel = 0;
    for (long frame = 0; frame < 20000; ++frame) {
        engine::FrameInput in;
        // The pilot looks at the game as the last frame left it and fills in the events for the
        // next one.
        pilot(game, in);
        game.runFrame(in);
        // A panel stays up for many frames. Comparing its id with the last one seen counts it
        // once, and the next crash brings a panel with a new id.
        if (const o_gameOver* panel = game.first<o_gameOver>(); panel && panel->id() != lastPanel) {
            lastPanel = panel->id();
            ++panels;
        }
        // Taken before the gust, so the highest count of any run is kept even after a later run
        // starts its own.
        mostPassed = std::max(mostPassed, runVars(f.g()).obstPassed);
        // The autopilot does not crash by itself; every 25 columns a gust throws the balloon out.
        if (o_balloon* b = f.balloon(); b && !runVars(f.g()).isGameOver && runVars(f.g()).obstPassed >= 25)
            b->y = -200;
        checkRunInvariants(game, frame);
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(startUpVars(f.g()).numPlays, 4) << "after each crash, the panel's restart starts a new run";
    // The last run may still be going when the frames run out, so one panel fewer than plays is
    // allowed: 4 plays need at least 3 panels.
    EXPECT_GE(panels, startUpVars(f.g()).numPlays - 1) << "every crash ends on the game over panel";
    EXPECT_EQ(game.room()->name, "rm_game");
    // 25 is also the count that sets off the gust, so at least one run got far enough to be thrown
    // out by it.
    EXPECT_GE(mostPassed, 25);
}
