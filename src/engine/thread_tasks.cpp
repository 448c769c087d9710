#include "engine/thread_tasks.hpp"

#include <utility>

namespace engine {

ThreadTasks::ThreadTasks(std::function<void()> atThreadEnd) : atThreadEnd_(std::move(atThreadEnd)) {}

ThreadTasks::~ThreadTasks() {
    // Jobs may still start others while this waits: take the list over until it stays empty.
    for (;;) {
        std::list<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        if (all.empty()) return;
        for (Worker& w : all)
            w.thread.join();
    }
}

void ThreadTasks::start(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    joinFinished();
    Worker& w = workers_.emplace_back();
    w.thread = std::thread([this, &w, job = std::move(job)]() mutable {
        job();
        job = nullptr; // what the job held goes before the thread counts as done
        if (atThreadEnd_) atThreadEnd_();
        std::lock_guard done(mutex_);
        w.done = true;
    });
}

// Threads whose job has ended are joined when the next job starts, so a long session that
// starts many jobs holds only the threads still at work.
void ThreadTasks::joinFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
