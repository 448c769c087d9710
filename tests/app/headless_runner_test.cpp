// The headless runner in-process: which seed a session runs with, and which frame each
// timeline event reaches the game in (seen through the autopilot, which is handed every frame's
// input just before the frame runs).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/headless_runner.hpp"

namespace fs = std::filesystem;

namespace {

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ovra_runner_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        opts.headless = true;
        opts.autoplay = true;
        opts.dataDir = (dir / "data").string();
        opts.assetsDir = OVRA_TEST_DATA_DIR;
    }
    void TearDown() override { fs::remove_all(dir); }

    void input(const std::string& text) {
        std::ofstream(dir / "input.txt") << text;
        opts.inputFile = (dir / "input.txt").string();
    }

    struct Seen {
        long frame; // the frame about to run
        std::vector<engine::InputEvent> events;
    };
    // Runs the session; returns the exit code and what the autopilot saw on frames with input.
    int run(std::vector<Seen>* seen = nullptr) {
        return app::runHeadless(opts, OVRA_BINARY, [&](game::Game& g, engine::FrameInput& in) {
            seed = g.random().seed();
            ++calls;
            if (seen && !in.events.empty())
                seen->push_back({static_cast<long>(g.frameNumber()) + 1, in.events});
        });
    }

    fs::path dir;
    app::Options opts;
    std::uint64_t seed = 0;
    int calls = 0;
};

} // namespace

TEST_F(RunnerTest, SeedComesFromTheOptionElseTheTimelineElseOne) {
    struct Case {
        const char* timeline; // nullptr: no input file
        std::optional<std::uint64_t> option;
        std::uint64_t used;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, 1},
        {"# seed 9\n", std::nullopt, 9},
        {"# seed 9\n", 10, 10},
        {"1 suspend\n", std::nullopt, 1},
        {nullptr, 123456789012345ull, 123456789012345ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeline ? c.timeline : "(no input)");
        opts.inputFile.clear();
        if (c.timeline) input(c.timeline);
        opts.seed = c.option;
        opts.frames = 3;
        seed = 0;
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(seed, c.used);
    }
}

TEST_F(RunnerTest, EventsReachTheFrameTheTimelineNames) {
    input("1 touch-down 5 6\n"
          "1 touch-up 5 6\n"
          "4 key-down down\n"
          "10 suspend\n"
          "11 key-up down\n"); // after the last frame run: never delivered
    opts.frames = 10;
    std::vector<Seen> seen;
    ASSERT_EQ(run(&seen), 0);
    EXPECT_EQ(calls, 10);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].frame, 1);
    ASSERT_EQ(seen[0].events.size(), 2u);
    EXPECT_EQ(seen[0].events[0].type, engine::InputEvent::Type::TouchDown);
    EXPECT_EQ(seen[0].events[1].type, engine::InputEvent::Type::TouchUp);
    EXPECT_EQ(seen[1].frame, 4);
    EXPECT_EQ(seen[1].events[0].key, engine::keys::Down);
    EXPECT_EQ(seen[2].frame, 10);
    EXPECT_EQ(seen[2].events[0].type, engine::InputEvent::Type::Suspend);
}

TEST_F(RunnerTest, AutopilotInputIsRecordedForReplay) {
    opts.frames = 6;
    opts.seed = 4;
    opts.recordFile = (dir / "rec.txt").string();
    int frame = 0;
    ASSERT_EQ(app::runHeadless(opts, OVRA_BINARY,
                               [&](game::Game&, engine::FrameInput& in) {
                                   if (++frame == 5)
                                       in.events.push_back({engine::InputEvent::Type::TouchDown, 7, 8, 0});
                               }),
              0);
    std::ifstream rec(dir / "rec.txt");
    std::string text((std::istreambuf_iterator<char>(rec)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "# seed 4\n5 touch-down 7 8\n");
}

// The runner draws logic frames as they are: a busy session's trace and screenshots (the
// scenery in motion) come out the same bytes whether the window's smooth motion is on or off.
TEST_F(RunnerTest, OutputIsTheSameBytesWithSmoothMotionOnOrOff) {
    auto session = [&](bool smooth, const std::string& name) {
        opts.frames = 140;
        opts.seed = 6;
        opts.smoothMotion = smooth;
        opts.traceFile = (dir / (name + ".jsonl")).string();
        opts.screenshots = {{90, (dir / (name + "-90.png")).string()},
                            {140, (dir / (name + "-140.png")).string()}};
        fs::remove_all(dir / "data");
        EXPECT_EQ(app::runHeadless(opts, OVRA_BINARY), 0);
    };
    session(true, "smooth");
    session(false, "steps");
    auto bytes = [&](const std::string& file) {
        std::ifstream in(dir / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const char* part : {".jsonl", "-90.png", "-140.png"}) {
        SCOPED_TRACE(part);
        const std::string a = bytes(std::string("smooth") + part);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, bytes(std::string("steps") + part));
    }
}
