// A run's start as a stored run keeps it: put back into a game that has moved on, it gives the
// game it was taken from (the state, the level records, both random streams, the input held);
// a start this game cannot take changes nothing.
#include <gtest/gtest.h>

#include "save/records.hpp"
#include "screens/focus/o_keyFocus.hpp"
#include "startup/game_fixture.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/records/run_start.hpp"

using namespace game;
using testing_support::GameFixture;

TEST(RunStart, PutBackItIsTheGameItWasTakenFromOrNothingChanges) {
    GameFixture f;
    Game& game = f.boot();
    ASSERT_NE(game.state().Levels[0], nullptr) << "start-up builds the level table";
    game.state()._score = 41;
    game.state().objectsSpeed = -2.7;
    game.setHeldInput({true, false, 12.5, 600, {40}});
    ASSERT_NE(keyFocus(game), nullptr);
    keyFocus(game)->keyboard = true;
    StoredRun start;
    captureStart(game, start);
    const std::uint64_t nextDraw = engine::Random(game.random()).next();

    game.state()._score = 7;
    game.state().objectsSpeed = 0;
    game.state().sprMain = nullptr;
    game.state().Levels[0]->bestScore = 999;
    game.random().next();
    game.fxRandom().next();
    game.setHeldInput({});
    keyFocus(game)->keyboard = false;
    ASSERT_TRUE(applyStart(game, start));
    StoredRun again;
    captureStart(game, again);
    EXPECT_EQ(again, start);
    EXPECT_EQ(game.state()._score, 41);
    EXPECT_EQ(game.state().Levels[0]->bestScore, 0);
    EXPECT_EQ(game.random().next(), nextDraw);
    EXPECT_EQ(game.heldInput(), (engine::World::HeldInput{true, false, 12.5, 600, {40}}));
    EXPECT_TRUE(keyFocus(game)->keyboard) << "the player was on the keys";

    // Each fault is a start this game cannot take; the game stays as it is.
    const auto with = [&](auto change) {
        StoredRun s = start;
        change(s);
        return s;
    };
    const StoredRun faults[] = {
        with([](StoredRun& s) { s.stamp += "0"; }),                                  // another layout
        with([](StoredRun& s) { s.state += " 1"; }),                                 // a field too many
        with([](StoredRun& s) { s.state = s.state.substr(0, s.state.rfind(' ')); }), // one too few
        with([](StoredRun& s) { s.levels.replace(0, 1, "9"); }),                     // another level's record
        with([](StoredRun& s) { s.levels.resize(s.levels.rfind('|')); }),            // a record too few
        with([](StoredRun& s) { s.levels.replace(0, 1, "x"); }),                     // not a number
        with([](StoredRun& s) { s.random = "1 2 3"; }),
        with([](StoredRun& s) { s.held = "2 1 0 0"; }),
        with([](StoredRun& s) { s.instances = "keyboard 2"; }),      // not a value it keeps
        with([](StoredRun& s) { s.instances += " compass north"; }), // an instance it lacks
        with([](StoredRun& s) { s.instances = ""; }),                // one it has, missing
    };
    game.state()._score = 5;
    StoredRun before;
    captureStart(game, before);
    for (const StoredRun& s : faults) {
        EXPECT_FALSE(applyStart(game, s)) << s.stamp;
        StoredRun now;
        captureStart(game, now);
        EXPECT_EQ(now.state, before.state);
        EXPECT_EQ(now.levels, before.levels);
        EXPECT_EQ(now.random, before.random);
        EXPECT_EQ(now.held, before.held);
        EXPECT_EQ(now.instances, before.instances);
    }
}
