#pragma once
// How long a sound file plays, read from its header: WAV (PCM sizes) and Ogg Vorbis (the last
// page's sample position over the sample rate).
#include <cstddef>
#include <filesystem>
#include <optional>

namespace engine {

// Seconds; nullopt when the file is missing or not a WAV or Ogg Vorbis file this can read, or
// when its header claims a length past kMaxSoundSeconds (engine/audio_index.hpp).
std::optional<double> soundFileSeconds(const std::filesystem::path& file);
// The same for a whole file's bytes in memory.
std::optional<double> soundSeconds(const unsigned char* data, std::size_t size);

} // namespace engine
