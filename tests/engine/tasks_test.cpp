// Jobs run inline or on threads: results and failures come back through the future, and the
// thread runner waits for every job it started, even ones that jobs started themselves.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks.hpp"
#include "engine/thread_tasks.hpp"

namespace {

TEST(Tasks, InlineJobsHaveRunWhenRunReturnsInTheOrderStarted) {
    engine::InlineTasks tasks;
    std::vector<int> order;
    auto first = tasks.run([&] {
        order.push_back(1);
        return std::string("one");
    });
    order.push_back(2);
    tasks.run([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(first.get(), "one");
}

TEST(Tasks, ResultsAndFailuresComeBackThroughTheFutureWhereverTheJobRan) {
    engine::InlineTasks inlineTasks;
    engine::ThreadTasks threadTasks;
    for (engine::Tasks* tasks :
         {static_cast<engine::Tasks*>(&inlineTasks), static_cast<engine::Tasks*>(&threadTasks)}) {
        auto answer = tasks->run([] { return 42; });
        auto failure = tasks->run([]() -> int { throw std::runtime_error("no such file"); });
        EXPECT_EQ(answer.get(), 42);
        EXPECT_THROW(failure.get(), std::runtime_error);
    }
}

thread_local bool ranAJobHere = false;

TEST(Tasks, ThreadTasksWaitForEveryJobAndEndEachThreadAfterItsJob) {
    std::atomic<int> jobsDone{0}, threadsEnded{0}, endedElsewhere{0};
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    {
        engine::ThreadTasks tasks([&] { ++(ranAJobHere ? threadsEnded : endedElsewhere); });
        for (int i = 0; i < 3; ++i) {
            // The futures are dropped at once: only the runner can still wait for these jobs.
            tasks.run([&, open] {
                ranAJobHere = true;
                open.wait();
                tasks.run([&] {
                    ranAJobHere = true;
                    ++jobsDone;
                });
                ++jobsDone;
            });
        }
        gate.set_value(); // the jobs start their own jobs while the runner is being destroyed
    }
    EXPECT_EQ(jobsDone, 6);
    EXPECT_EQ(threadsEnded, 6);
    EXPECT_EQ(endedElsewhere, 0);
}

} // namespace
