/*
 * Tries the names in order through SDL, so an earlier name wins.
 */
#include "engine/sdl/run_time_library.hpp"

namespace engine::sdl {

void* openRunTimeLibrary(std::span<const char* const> names) {
    for (const char* name : names)
        if (void* lib = SDL_LoadObject(name)) return lib;
    return nullptr;
}

} // namespace engine::sdl
