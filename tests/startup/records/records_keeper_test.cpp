// The records keeper: it reads the file once, writes it at once when something changes (keeping
// a damaged file as found and the lines it cannot place), and earns each achievement once, with
// its banner.
#include <gtest/gtest.h>

#include <fstream>

#include "save/achievements.hpp"
#include "startup/game_fixture.hpp"
#include "startup/records/achievement_banner.hpp"
#include "startup/records/records_keeper.hpp"

using namespace game;
using testing_support::GameFixture;

TEST(RecordsKeeper, EarnsOnceWritesAtOnceAndKeepsADamagedFile) {
    GameFixture f;
    const auto file = f.dir.path() / "records.ini";
    std::ofstream(file) << "[Level2]\r\nr1=\"55 5 1 0 100 3 -\"\r\nnot a line of ours\r\n";
    Game& game = f.boot();
    RecordsKeeper& keeper = game.records();
    ASSERT_EQ(keeper.records().boards[1].size(), 1u);
    keeper.runStarted(1, 0, 100);
    keeper.scored(1);
    keeper.scored(2);
    ASSERT_NE(keeper.bannerAt(game.frameNumber() + 1), nullptr);
    EXPECT_EQ(keeper.bannerAt(game.frameNumber() + 1)->achievement, kFirstFlight);
    EXPECT_EQ(keeper.bannerAt(game.frameNumber() + 1 + RecordsKeeper::kBannerFrames), nullptr)
        << "2.5 s, once";
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"))
        << "the first write keeps the file as found";
    keeper.heartLost();
    keeper.closingWaveStarted();
    keeper.levelCompleted(3, {3, 1, 0, 0, 0});
    keeper.runEnded(150, 20);

    const Records back = readRecords(engine::IniStore::open(file));
    EXPECT_EQ(back, keeper.records());
    EXPECT_EQ(back.boards[0].size(), 1u);
    EXPECT_EQ(back.boards[0][0].stars, 3);
    EXPECT_EQ(back.boards[1].size(), 1u) << "the other board kept";
    for (int a : {kFirstFlight, kCentury, kDesertCrossing, kShiningTrio, kCleanFinale})
        EXPECT_TRUE(back.earned[static_cast<std::size_t>(a)]) << achievementInfo(a).name;
    for (int a : {kUntouched, kConstellation, kPocketMoney})
        EXPECT_FALSE(back.earned[static_cast<std::size_t>(a)]) << achievementInfo(a).name;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("not a line of ours"), std::string::npos) << "a line it cannot place is carried";
}

// The best run's path becomes its level's ghost, played back frame by frame from the run's first
// frame and gone where the path ends; a weaker run leaves the ghost as it was.
TEST(RecordsKeeper, TheBestRunOfALevelBecomesItsGhost) {
    GameFixture f;
    Game& game = f.boot();
    RecordsKeeper& keeper = game.records();
    auto fly = [&](Count score, std::vector<int> ys) {
        keeper.runStarted(2, 0, 100);
        for (int y : ys) {
            game.runFrame({});
            keeper.balloonAt(y);
        }
        keeper.runEnded(score, 0);
    };
    fly(50, {300, 296, 291, 330});
    fly(20, {100, 100, 100, 100, 100});
    EXPECT_EQ(decodePath(keeper.records().ghostPaths[1]), (std::vector<int>{300, 296, 291, 330}));

    keeper.runStarted(2, 0, 100);
    game.runFrame({});
    keeper.balloonAt(250);
    const std::int64_t first = game.frameNumber();
    EXPECT_EQ(keeper.ghostAt(first), 300);
    EXPECT_EQ(keeper.ghostAt(first + 2), 291);
    EXPECT_EQ(keeper.ghostStep(first + 3), 39);
    EXPECT_FALSE(keeper.ghostAt(first + 4)) << "the path has ended";
    keeper.runEnded(10, 0);

    const Records back = readRecords(engine::IniStore::open(f.dir.path() / "records.ini"));
    EXPECT_EQ(back.ghostPaths[1], keeper.records().ghostPaths[1]);
    EXPECT_EQ(back.ghostRuns[1], 1u);
}

// The best run keeps the start it was given and its input, framed from the run's first frame
// (a move followed by another move in its frame is left out: it places nothing the next does
// not); a run that is not the best keeps nothing, and a start that never came stores no run.
TEST(RecordsKeeper, TheBestRunKeepsItsStartAndItsInputFromItsFirstFrame) {
    GameFixture f;
    Game& game = f.boot();
    RecordsKeeper& keeper = game.records();
    using T = engine::InputEvent::Type;
    const auto ev = [](T type, double x, int key = 0) {
        engine::InputEvent e;
        e.type = type, e.x = x, e.y = 300, e.key = key;
        return e;
    };
    const auto fly = [&](Count score, bool withStart) {
        if (withStart) {
            StoredRun start;
            start.stamp = "test";
            keeper.runEntering(start);
        }
        keeper.runStarted(1, 0, 100);
        for (int i = 0; i < 3; ++i) {
            engine::FrameInput in;
            if (i == 1) in.events = {ev(T::TouchMove, 10), ev(T::TouchMove, 20), ev(T::TouchDown, 20)};
            if (i == 2) in.events = {ev(T::TouchMove, 30), ev(T::KeyDown, 0, engine::keys::Down)};
            game.runFrame(in); // the game hands the keeper each frame's input
            keeper.balloonAt(300 + i);
        }
        keeper.runEnded(score, 0);
    };
    fly(50, true);
    const StoredRun& stored = keeper.records().replays[0];
    EXPECT_EQ(stored.run, 1u);
    EXPECT_EQ(stored.stamp, "test");
    EXPECT_EQ(stored.input, "2 touch-move 20 300,2 touch-down 20 300,3 touch-move 30 300,3 key-down down");
    fly(20, true);
    EXPECT_EQ(keeper.records().replays[0].run, 1u) << "a weaker run keeps nothing";
    fly(80, false);
    EXPECT_EQ(keeper.records().replays[0].run, 0u) << "the best run's start never came: nothing to watch";
    EXPECT_EQ(keeper.records().ghostRuns[0], 3u);
}

// Achievements earned together at a level's end show as one banner with a count, over in 2.5 s,
// not one after another into the next run; it keeps clear of the level completed panel's
// heading, and waits while the panel drops in through its place.
TEST(RecordsKeeper, ABurstIsOneBannerClearOfTheLevelCompletedHeading) {
    GameFixture f;
    Game& game = f.boot();
    RecordsKeeper& keeper = game.records();
    keeper.runStarted(1, 0, 100);
    keeper.levelCompleted(3, {3, 1, 0, 0, 0}); // Desert Crossing, Shining Trio, Untouched, Clean Finale
    const std::int64_t next = game.frameNumber() + 1;
    const RecordsKeeper::Banner* b = keeper.bannerAt(next);
    ASSERT_NE(b, nullptr);
    EXPECT_GE(b->more, 2);
    EXPECT_EQ(keeper.bannerAt(next + RecordsKeeper::kBannerFrames), nullptr) << "no queue spills on";

    const double heading = 0.2 * game.roomHeight(); // the landed level completed panel's top
    EXPECT_FALSE(achievementBannerBlocked(heading, true));
    EXPECT_LT(achievementBannerTop(true) + kBannerHeight, heading);
    EXPECT_TRUE(achievementBannerBlocked(60, true)) << "still dropping in";
    EXPECT_TRUE(achievementBannerBlocked(130, false)) << "the continue offer on its way";
    keeper.holdBanners(next + 10);
    EXPECT_EQ(keeper.bannerAt(next + 10), nullptr) << "held";
    EXPECT_NE(keeper.bannerAt(next + 11), nullptr) << "and shown whole once it may";
    EXPECT_NE(keeper.bannerAt(next + 10 + RecordsKeeper::kBannerFrames), nullptr);
}
