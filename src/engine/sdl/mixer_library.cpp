#include "engine/sdl/mixer_library.hpp"

#include <mutex>

#include "engine/sdl/run_time_library.hpp"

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

bool openLibrary(MixerLibrary& m) {
    void* lib = openRunTimeLibrary(kNames);
    if (!lib) return false;
    return resolveFunction(lib, "Mix_Init", m.init) && resolveFunction(lib, "Mix_Quit", m.quit) &&
           resolveFunction(lib, "Mix_OpenAudioDevice", m.openAudioDevice) &&
           resolveFunction(lib, "Mix_CloseAudio", m.closeAudio) &&
           resolveFunction(lib, "Mix_AllocateChannels", m.allocateChannels) &&
           resolveFunction(lib, "Mix_LoadWAV_RW", m.loadWavRw) &&
           resolveFunction(lib, "Mix_FreeChunk", m.freeChunk) &&
           resolveFunction(lib, "Mix_PlayChannelTimed", m.playChannelTimed) &&
           resolveFunction(lib, "Mix_HaltChannel", m.haltChannel) &&
           resolveFunction(lib, "Mix_Playing", m.playing) && resolveFunction(lib, "Mix_Volume", m.volume) &&
           resolveFunction(lib, "Mix_Pause", m.pause) && resolveFunction(lib, "Mix_Resume", m.resume);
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
