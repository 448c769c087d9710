#pragma once
// A booted game with the built atlas and the mixer-like audio, on the title, ready to enter runs
// of any level through the save store's selection, as the level select would.
#include <gtest/gtest.h>

#include "engine/pause.hpp"
#include "run/o_balloon.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/hud_fixture.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace hud_support {

constexpr int R = 30;

class RunHudTest : public HudFixture, public ::testing::Test {
protected:
    void SetUp() override {
        make();
        game->setAtlas(hud_support::hudAtlas());
        game->setAudio(&mixer);
        game->seed(7);
        game->begin();
        game->runFrame({});
        ASSERT_EQ(game->room()->name, "rm_start");
    }
    // Selects the level and enters the game room; its first frame has run.
    void startRun(int level) {
        game::saveSelLevel(*game, level);
        game->gotoRoom(game::rm_game());
        frames(1);
        ASSERT_EQ(game->room()->name, "rm_game");
        ASSERT_EQ(startUpVars(g()).lastBackground, level);
    }
    // Runs frames until `done` holds (at most `limit`); gives the frames run, or -1.
    template <class F> int until(F done, int limit, engine::FrameInput in = {}) {
        for (int f = 1; f <= limit; ++f) {
            game->runFrame(f == 1 ? in : engine::FrameInput{});
            if (done()) return f;
        }
        return -1;
    }
    void hold(bool on, double x = 300, double y = 560) {
        on ? testing_support::press(*game, x, y) : testing_support::release(*game, x, y);
    }
    game::o_balloon* balloon() { return game->first<game::o_balloon>(); }
    bool paused() { return engine::Pause::paused(*game); }
    void tapPause() {
        const game::obj_pause& p = one<game::obj_pause>();
        tap(p.x, p.y);
    }
};

} // namespace hud_support
