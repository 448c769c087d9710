#pragma once
// A booted game with the real sprite atlas (the actors' frame counts matter) standing in a plain
// 480 × 600 room at 30 frames a second. `freshStage<T>(seed)` clears the last stage and its
// scenery and makes a new stage controller with the generators seeded, so a test can look at
// hundreds of runs' dressings cheaply.
#include <gtest/gtest.h>

#include <cstdint>

#include "run/run_fixture.hpp"
#include "stages/scenery/o_cloud.hpp"
#include "stages/scenery/scenery_actor.hpp"
#include "stages/stage_controller.hpp"
#include "stages/stage_fixture.hpp"

namespace stage_support {

struct SceneryFixture : StageFixture {
    game::Game& startWithArt(std::uint64_t seed = 1) {
        make();
        game->setAtlas(run_support::testAtlas());
        game->seed(seed);
        game->begin();
        game->runFrame({});
        game->gotoRoom(effectRoom());
        game->runFrame({});
        return *game;
    }
    void clearStage() {
        game->destroyAll<game::StageController>();
        game->destroyAll<game::SceneryActor>();
        game->destroyAll<game::o_cloud>();
        game->runFrame({});
    }
    template <class T> T& freshStage(std::uint64_t seed) {
        clearStage();
        game->seed(seed);
        return game->create<T>(10, 10);
    }
    template <class T> int count() { return game->count<T>(); }
    template <class T> T& first() {
        T* p = game->first<T>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
};

} // namespace stage_support
