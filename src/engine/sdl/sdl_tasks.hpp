#pragma once
// The tasks the SDL-based backends run their slow work on: a thread per job that frees SDL's
// per-thread data when done (SDL frees it only for threads it made itself), or everything inline
// where the build has no threads to spare (OVRA_THREADS=OFF).
#include <memory>

#include "engine/tasks.hpp"

#ifndef OVRA_THREADS
#define OVRA_THREADS 1
#endif

namespace engine::sdl {

constexpr bool kThreads = OVRA_THREADS != 0;

std::unique_ptr<Tasks> makeTasks(bool threads = kThreads);

} // namespace engine::sdl
