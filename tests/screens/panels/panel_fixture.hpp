#pragma once
// A run ready to end: columns cleared and the obstacle controller's timers off, a player past the
// first-run help, the level played `plays` times (the continue offer needs more than two), and
// taps on buttons as a player gives them (pressed in one frame, released in the next).
#include <gtest/gtest.h>

#include <string>

#include "engine/input_driver.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/o_balloon.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace panel_support {

constexpr int R = 30;

struct PanelFixture : run_support::RunFixture {
    static constexpr double kHoverY = 300;

    game::Game& ready(int level, int plays = 3, std::uint64_t seed = 4,
                      engine::Platform platform = engine::Platform::Desktop, bool network = false) {
        bootWithArt(seed, platform, network);
        startUpVars(g()).highScore = 100; // past the first-run help
        for (int i = 0; i < plays; ++i)
            startRun(level);
        clearField();
        return *game;
    }
    void clearField() {
        game->destroyAll<game::o_column01>();
        game->forEach<game::o_ctr_obst>([](game::o_ctr_obst& c) { c.alarm.fill(-1); });
        pin();
    }
    void pin(double y = kHoverY) {
        if (game::o_balloon* b = balloon();
            b && b->visible && !runVars(g()).isGameOver && !runVars(g()).isInContinueMode)
            b->y = y;
    }
    void hover(int n) {
        for (int i = 0; i < n; ++i) {
            pin();
            frames(1);
        }
    }
    // A bird right where the balloon will be in the next frame's contacts; that frame is run.
    void birdHit() {
        const game::o_balloon* b = balloon();
        ASSERT_NE(b, nullptr);
        game->create<game::o_bird>(b->x, kHoverY + b->iVspeed).sprite = game->sprite("spr_dove");
        hover(1);
    }
    // Pressed in this frame, released in the next, at the centre of the instance's box.
    void tap(const engine::Instance& button) {
        const engine::Rect b = button.bbox();
        tapAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    void tapAt(double x, double y) {
        testing_support::slowTap(*game, x, y, [this] { pin(); });
    }
    void key(int k) { testing_support::slowKey(*game, k); }
    int soundPlays(const std::string& name) const { return audio.count(name); }
    bool drawnText(const std::string& text) const {
        return !testing_support::drawnCopies(*game, text).empty();
    }
    template <class T> int count() { return game->count<T>(); }
};

} // namespace panel_support
