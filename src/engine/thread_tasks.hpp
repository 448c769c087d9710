#pragma once
// Runs each job on a thread of its own, started at once: the jobs are few and long (reading the
// font lists, decoding a page, opening the sound device), so a pool would only hold them up.
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "engine/tasks.hpp"

namespace engine {

class ThreadTasks final : public Tasks {
public:
    // `atThreadEnd` runs on each thread after its job (e.g. to free a library's per-thread data,
    // which the library frees only for threads it made itself).
    explicit ThreadTasks(std::function<void()> atThreadEnd = {});
    // Waits for every job still running.
    ~ThreadTasks() override;
    ThreadTasks(const ThreadTasks&) = delete;
    ThreadTasks& operator=(const ThreadTasks&) = delete;

protected:
    // Safe to call from a job's own thread (a job may start others).
    void start(std::function<void()> job) override;

private:
    struct Worker {
        std::thread thread;
        bool done = false; // under mutex_
    };
    void joinFinished(); // under mutex_

    std::function<void()> atThreadEnd_;
    std::mutex mutex_;
    std::list<Worker> workers_;
};

} // namespace engine
