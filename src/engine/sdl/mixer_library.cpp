/*
 * Fills one process-wide table of SDL_mixer function pointers, in a way chosen at compile time.
 * With OVRA_MIXER_LINKED the addresses come from the linker; otherwise get() runs openLibrary
 * once, which tries the names in turn and looks each function up through resolve. Callers share
 * the one table, and in the second build must check for nullptr before using it.
 */
#include "engine/sdl/mixer_library.hpp"

#include <SDL_loadso.h>
#include <mutex>

namespace engine::sdl {

#if OVRA_MIXER_LINKED

const MixerLibrary* MixerLibrary::get() {
    // The initialiser is positional, so this order must match the members of MixerLibrary.
    static const MixerLibrary library{&::Mix_Init,
                                      &::Mix_Quit,
                                      &::Mix_OpenAudioDevice,
                                      &::Mix_CloseAudio,
                                      &::Mix_AllocateChannels,
                                      &::Mix_LoadWAV_RW,
                                      &::Mix_FreeChunk,
                                      &::Mix_PlayChannelTimed,
                                      &::Mix_HaltChannel,
                                      &::Mix_Playing,
                                      &::Mix_Volume,
                                      &::Mix_Pause,
                                      &::Mix_Resume};
    return &library;
}

#else

namespace {

// The library's names on the platforms SDL2 runs on, most likely first.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib",
                                  "SDL2_mixer.dll"};

// F is deduced from the table member passed in, so the looked-up address takes the type declared
// there.
template <typename F> bool resolve(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    return out != nullptr;
}

bool openLibrary(MixerLibrary& m) {
    void* lib = nullptr;
    // A failed attempt leaves lib null, so it is null after the loop only if no name could be
    // opened.
    for (const char* name : kNames)
        if ((lib = SDL_LoadObject(name))) break;
    if (!lib) return false;
    // The library stays loaded for the rest of the process, as a linked one would.
    return resolve(lib, "Mix_Init", m.init) && resolve(lib, "Mix_Quit", m.quit) &&
           resolve(lib, "Mix_OpenAudioDevice", m.openAudioDevice) &&
           resolve(lib, "Mix_CloseAudio", m.closeAudio) &&
           resolve(lib, "Mix_AllocateChannels", m.allocateChannels) &&
           resolve(lib, "Mix_LoadWAV_RW", m.loadWavRw) && resolve(lib, "Mix_FreeChunk", m.freeChunk) &&
           resolve(lib, "Mix_PlayChannelTimed", m.playChannelTimed) &&
           resolve(lib, "Mix_HaltChannel", m.haltChannel) && resolve(lib, "Mix_Playing", m.playing) &&
           resolve(lib, "Mix_Volume", m.volume) && resolve(lib, "Mix_Pause", m.pause) &&
           resolve(lib, "Mix_Resume", m.resume);
}

} // namespace

const MixerLibrary* MixerLibrary::get() {
    static MixerLibrary library;
    static bool ok = false;
    static std::once_flag once;
    // A failure is remembered too: later calls do not try again, and threads arriving during the
    // opening wait for its result.
    std::call_once(once, [] { ok = openLibrary(library); });
    // A missing function stops the lookups and leaves the table partly filled; ok keeps such a
    // table from being handed out.
    return ok ? &library : nullptr;
}

#endif

} // namespace engine::sdl
