// The assist slows a run in real time only: played from the title by the autopilot, a run at 70 %
// is the same frames as at 100 % (every state dump alike), while the loop drivers are asked for
// 21 steps a second instead of 30.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autopilot.hpp"
#include "app/state_dump.hpp"
#include "run/run_fixture.hpp"
#include "save/preferences.hpp"
#include "startup/rooms.hpp"

using namespace game;
using run_support::RunFixture;

TEST(Assist, ARunIsTheSameFramesAtEveryGameSpeed) {
    struct Session {
        std::vector<std::string> dumps;
        std::vector<int> rates;
    };
    const auto play = [](int speed) {
        RunFixture f;
        Game& game = f.bootWithArt(3);
        game.preferences().gameSpeed = speed;
        auto pilot = app::makeAutopilot();
        Session s;
        for (long frame = 1; frame <= 1500; ++frame) {
            engine::FrameInput in;
            pilot(game, in);
            game.runFrame(in);
            if (frame % 250 == 0) {
                s.dumps.push_back(app::dumpState(game).dump());
                s.rates.push_back(game.stepRate());
            }
        }
        EXPECT_EQ(game.room(), &rm_game()) << "the autopilot is flying a run";
        return s;
    };
    const Session full = play(100), slow = play(70);
    ASSERT_EQ(full.dumps.size(), slow.dumps.size());
    for (std::size_t i = 0; i < full.dumps.size(); ++i)
        EXPECT_EQ(full.dumps[i], slow.dumps[i]) << "dump " << i;
    EXPECT_EQ(full.rates.back(), 30);
    EXPECT_EQ(slow.rates.back(), 21);
}
