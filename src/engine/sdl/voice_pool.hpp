#pragma once
// The mixer's channels as the game shares them out: what plays on each channel, at which
// priority, since when. Knows nothing of SDL so the sharing rule can be checked on its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct Voice {
    bool busy = false;
    int handle = -1;
    std::string sound;
    double priority = 0;
    bool loop = false;
    double gain = 1;           // this playing instance's own gain
    std::uint64_t started = 0; // order of the play call, for "oldest"
};

class VoicePool {
public:
    explicit VoicePool(int channels) : voices_(static_cast<std::size_t>(channels)) {}

    // The channel for a new sound of `priority`: a free one if there is one, else the busy one
    // of lowest priority — the oldest among equals — provided its priority is not above the new
    // sound's. −1 when every channel holds something more important: the new sound is dropped.
    int pick(double priority) const;
    // Puts a sound on a channel picked above (replacing what was there); returns its handle.
    int start(int channel, std::string_view sound, double priority, bool loop);
    void release(int channel);

    int channelOf(int handle) const; // −1 when that instance is no longer playing
    int size() const { return static_cast<int>(voices_.size()); }
    Voice& at(int channel) { return voices_[static_cast<std::size_t>(channel)]; }
    const Voice& at(int channel) const { return voices_[static_cast<std::size_t>(channel)]; }

private:
    std::vector<Voice> voices_;
    int nextHandle_ = 1;
    std::uint64_t clock_ = 0;
};

} // namespace engine::sdl
