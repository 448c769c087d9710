#pragma once
// SDL2_mixer's functions as the sound device uses them. By default the library is opened when the
// sound device opens instead of when the game starts: it brings a long chain of others (its MIDI
// synthesiser alone pulls in dozens), and loading them all before the first frame cost several
// per cent of the whole start-up. Opened on the sound device's own thread, they load away from
// the first frame. A build where opening libraries at run time is not possible (or wanted)
// links the library instead (OVRA_MIXER_AT_RUN_TIME=OFF); the table is then its functions.
#include <SDL_mixer.h>

namespace engine::sdl {

struct MixerLibrary {
    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudioDevice) openAudioDevice;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadWAV_RW) loadWavRw;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_Pause) pause;
    decltype(&::Mix_Resume) resume;

    // The library, opened the first time it is asked for (from any thread); nullptr, with
    // SDL's error set, when it is not installed or lacks a function. A linked build always has it.
    static const MixerLibrary* get();
};

} // namespace engine::sdl
