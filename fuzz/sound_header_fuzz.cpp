// Fuzzes the sound headers (WAV and Ogg Vorbis): any bytes give no length or a finite one the
// game can count in frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/audio_index.hpp"
#include "engine/sound_length.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto s = engine::soundSeconds(data, size)) {
        if (!std::isfinite(*s) || *s < 0 || *s > engine::kMaxSoundSeconds) std::abort();
        (void)static_cast<long>(std::ceil(*s * 60)); // as frames at the fastest room speed
    }
    return 0;
}
