// Fuzzes the audio index reader: any text is refused with a message naming the file, or gives
// entries whose lengths are finite and within the longest sound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_index.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<engine::AudioIndexEntry> entries;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::parseAudioIndex(text, "index.json", entries, error)) {
        if (error.rfind("index.json", 0) != 0 || !entries.empty()) std::abort();
        return 0;
    }
    for (const auto& e : entries) {
        if (!e.seconds) continue;
        if (!std::isfinite(*e.seconds) || *e.seconds < 0 || *e.seconds > engine::kMaxSoundSeconds)
            std::abort();
        (void)static_cast<long>(std::ceil(*e.seconds * 60)); // as frames at the fastest room speed
    }
    return 0;
}
