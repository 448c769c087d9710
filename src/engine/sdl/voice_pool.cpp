/*
 * Shares channels among sounds: pick() only chooses one, start() overwrites its record under a new
 * handle, and release() frees it, so the handle of a replaced sound no longer matches in
 * channelOf().
 */
#include "engine/sdl/voice_pool.hpp"

namespace engine::sdl {

int VoicePool::pick(double priority) const {
    int victim = -1;
    for (int c = 0; c < size(); ++c) {
        const Voice& v = at(c);
        if (!v.busy) return c;
        if (v.priority > priority) continue;
        if (victim < 0) {
            victim = c;
            continue;
        }
        const Voice& w = at(victim);
        // With busy priorities 5, 2, 2 and a new sound of 3, the 5 is passed over and the earlier
        // started 2 is chosen.
        if (v.priority < w.priority || (v.priority == w.priority && v.started < w.started)) victim = c;
    }
    return victim;
}

int VoicePool::start(int channel, std::string_view sound, double priority, bool loop) {
    Voice& v = at(channel);
    v.busy = true;
    v.handle = nextHandle_++;
    v.sound = std::string(sound);
    v.priority = priority;
    v.loop = loop;
    v.gain = 1;
    v.started = clock_++;
    return v.handle;
}

void VoicePool::release(int channel) {
    Voice& v = at(channel);
    v.busy = false;
    v.handle = -1;
    v.sound.clear();
}

int VoicePool::channelOf(int handle) const {
    if (handle < 0) return -1;
    for (int c = 0; c < size(); ++c)
        if (at(c).busy && at(c).handle == handle) return c;
    return -1;
}

} // namespace engine::sdl
