#pragma once
// Libraries the game opens when it first needs them instead of linking them (the mixer, the
// picture readers): the first of a library's names that loads, and its functions looked up.
#include <span>

#include <SDL_loadso.h>

namespace engine::sdl {

// Opens the first of `names` that loads (most likely first), or nullptr with SDL's error set. The
// library stays loaded for the rest of the process, as a linked one would.
void* openRunTimeLibrary(std::span<const char* const> names);

// Looks `name` up in `lib` into `out`; false when the library lacks it.
template <typename F> bool resolveFunction(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    return out != nullptr;
}

} // namespace engine::sdl
