#pragma once
// A booted game standing in a plain 480 × 600 room at 30 frames per second, for the small effect
// types that any room may hold. `at(n, fn)` runs fn inside frame n's step, as game code would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input_driver.hpp"
#include "engine/room.hpp"
#include "startup/game.hpp"
#include "startup/game_fixture.hpp"

namespace stage_support {

// Runs its job during the step of the frame it is due in, then does nothing.
class Trigger : public game::GameObject {
    OVRA_OBJECT(Trigger, game::GameObject)
public:
    std::function<void(game::Game&)> job;
    void onStep() override {
        if (!job) return;
        auto j = std::move(job);
        job = nullptr;
        j(game());
    }
};

inline const engine::RoomDef& effectRoom() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_effects_test";
        r.width = 480;
        r.height = 600;
        r.speed = 30;
        return r;
    }();
    return room;
}

struct StageFixture : testing_support::GameFixture {
    static constexpr int R = 30;

    game::Game& start() {
        boot();
        game->gotoRoom(effectRoom());
        game->runFrame({});
        EXPECT_EQ(game->room()->name, "rm_effects_test");
        return *game;
    }
    // Runs fn in the step of the next frame (that frame is run).
    void inNextFrame(std::function<void(game::Game&)> fn) {
        game->create<Trigger>(0, 0).job = std::move(fn);
        game->runFrame({});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->runFrame({});
    }
    // The texts of the last drawn frame, in drawing order.
    std::vector<const engine::DrawCmd*> texts() const { return testing_support::drawnTexts(*game); }
    game::GlobalState& g() { return game->state(); }
};

} // namespace stage_support
