/*
 * Chooses how jobs run: inline, or on threads given SDL's per-thread cleanup as a callback.
 */
#include "engine/sdl/sdl_tasks.hpp"

#include <SDL.h>

#include "engine/thread_tasks.hpp"

namespace engine::sdl {

std::unique_ptr<Tasks> makeTasks(bool threads) {
    if (!threads) return std::make_unique<InlineTasks>();
    return std::make_unique<ThreadTasks>([] { SDL_TLSCleanup(); });
}

} // namespace engine::sdl
