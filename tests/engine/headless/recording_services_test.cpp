// The headless services: every call reaches the trace file as one JSON line with its frame, and
// a test can script what the services answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/trace_file.hpp"
#include "engine/headless/recording_services.hpp"
#include "engine/world.hpp"

using engine::headless::RecordingServices;

namespace {

// Calls the recording services against a real trace file and reads the file back as lines. The
// fixture opens the file, attaches it to the world and only then starts the room, so the room's
// own event is the first line. A test makes its calls, running frames between them to move the
// frame number, and then calls finish(), which detaches and closes the file before reading it.
// Answers such as an earned reward or a successful sign-in come from a script the test can change
// between calls.
std::vector<std::string> readLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running at the same time from sharing a
        // file.
        path = std::filesystem::temp_directory_path() /
               ("ovra_trace_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        std::string error;
        ASSERT_TRUE(file.open(path, error)) << error;
        // Must come before start(), or the room event of frame 0 would be missing from the trace.
        world.setTrace(&file);
        room.name = "rm_test";
        world.start(room);
    }
    void TearDown() override {
        // Repeats what finish() does, for tests that end early or never call it.
        world.setTrace(nullptr);
        std::filesystem::remove(path);
    }
    std::vector<std::string> finish() {
        // Detached first, so that the world cannot write to a closed file.
        world.setTrace(nullptr);
        std::string error;
        // Closing comes before reading, so that buffered lines are in the file.
        EXPECT_TRUE(file.close(error)) << error;
        return readLines(path);
    }
    std::filesystem::path path;
    app::TraceFile file;
    engine::RoomDef room;
    engine::World world;
    // Built from the world, so it has to be declared after it.
    RecordingServices services{world};
};

} // namespace

TEST_F(ServicesTest, EveryCallIsOneLineWithTheFrameFirst) {
    world.runFrame({});
    services.analyticsInit("UA-1");
    services.analyticsScreen("rm_start");
    services.analyticsEvent("shop", "buy \"red\"");
    // Moves the frame number on, so the calls below must be stamped 2 instead of 1.
    world.runFrame({});
    services.adsInit("key");
    services.adsPreloadInterstitial();
    services.adsShowInterstitial();
    services.adsPreloadRewarded();
    services.adsShowRewarded();
    services.leaderboardSignIn();
    services.leaderboardPost("CgkI_board", 1234);
    services.leaderboardShow();
    services.achievementsShow();
    services.openUrl("https://example.org/a?b=c");
    services.messageBox("Hello#world");
    // Compared as raw text, so the order of the keys counts as well as their values. The quotes in
    // the action come out escaped, and the score is written as a floating-point number, 1234.0.
    const std::vector<std::string> want{
        R"({"frame":0,"event":"room","name":"rm_test"})",
        R"({"frame":1,"event":"analytics-init","trackingId":"UA-1"})",
        R"({"frame":1,"event":"analytics-screen","name":"rm_start"})",
        R"({"frame":1,"event":"analytics-event","category":"shop","action":"buy \"red\""})",
        R"({"frame":2,"event":"ads-init","publisherKey":"key"})",
        R"({"frame":2,"event":"ads-preload-interstitial"})",
        R"({"frame":2,"event":"ads-show-interstitial"})",
        R"({"frame":2,"event":"ads-preload-rewarded"})",
        R"({"frame":2,"event":"ads-show-rewarded"})",
        R"({"frame":2,"event":"leaderboard-sign-in","signedIn":false})",
        R"({"frame":2,"event":"leaderboard-post","board":"CgkI_board","score":1234.0})",
        R"({"frame":2,"event":"leaderboard-show"})",
        R"({"frame":2,"event":"achievements-show"})",
        R"({"frame":2,"event":"open-url","url":"https://example.org/a?b=c"})",
        R"({"frame":2,"event":"message-box","text":"Hello#world"})",
    };
    // Comparing the whole list also catches an extra, missing or misplaced line.
    EXPECT_EQ(finish(), want);
}

TEST_F(ServicesTest, ScriptedAnswers) {
    services.setPlatform(engine::Platform::Android);
    services.setNetwork(true);
    EXPECT_EQ(services.platform(), engine::Platform::Android);
    EXPECT_TRUE(services.networkAvailable());

    // By default a video is not watched to its end and sign-in fails.
    services.adsShowRewarded();
    EXPECT_FALSE(services.adsTakeRewardEarned());
    services.leaderboardSignIn();
    EXPECT_FALSE(services.leaderboardSignedIn());

    // The script can change at any point and applies to the calls that follow.
    services.script().rewardedCompletes = true;
    services.script().signInSucceeds = true;
    services.adsShowRewarded();
    EXPECT_TRUE(services.adsTakeRewardEarned());
    EXPECT_FALSE(services.adsTakeRewardEarned()); // one reward per video
    services.leaderboardSignIn();
    EXPECT_TRUE(services.leaderboardSignedIn());

    // A hook can answer one particular call.
    services.script().rewardedCompletes = false;
    int shown = 0;
    services.script().onCall = [&](const nlohmann::ordered_json& e) {
        // The event name is tested first, so the counter moves only for rewarded videos; the
        // second one earns the reward.
        if (e["event"] == "ads-show-rewarded" && ++shown == 2) services.earnReward();
    };
    services.adsShowRewarded();
    EXPECT_FALSE(services.adsTakeRewardEarned());
    services.adsShowRewarded();
    EXPECT_TRUE(services.adsTakeRewardEarned());

    const auto lines = finish();
    int earned = 0;
    for (const auto& l : lines)
        earned += l.find("ads-reward-earned") != std::string::npos;
    // One from the scripted video and one from the hook. The asks that returned false left no
    // line.
    EXPECT_EQ(earned, 2); // only rewards actually taken, not every ask
}

TEST(TraceFile, ReportsAFileItCannotWrite) {
    app::TraceFile f;
    std::string error;
    // Opening fails because the parent folder does not exist, and the message must name the path.
    EXPECT_FALSE(f.open("/nonexistent-folder/trace.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-folder/trace.jsonl"), std::string::npos);
    f.write({{"event", "ignored"}}); // harmless when not open
}
