#pragma once
// Work a backend may run away from the main thread: reading the font lists, decoding atlas pages,
// opening the sound device. Whoever starts a job gets a future for its result and waits on it
// before using what the job made; where a platform has no threads (or a test wants everything
// in order) the same jobs run inline, at once, and the future is ready when run() returns.
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Tasks {
public:
    virtual ~Tasks() = default;

    // Starts `job` and returns a future for what it returns. The job must not touch anything the
    // caller goes on using meanwhile; its result is handed over through the future alone.
    template <class F> auto run(F&& job) -> std::future<std::invoke_result_t<std::decay_t<F>&>> {
        using Result = std::invoke_result_t<std::decay_t<F>&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(job));
        std::future<Result> result = task->get_future();
        start([task] { (*task)(); });
        return result;
    }

protected:
    // Runs the job, now or on another thread. It is called once, and must be run exactly once.
    virtual void start(std::function<void()> job) = 0;
};

// Runs every job at once on the calling thread: for platforms without threads, and for tests.
class InlineTasks final : public Tasks {
protected:
    void start(std::function<void()> job) override { job(); }
};

} // namespace engine
