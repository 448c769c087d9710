#pragma once
// How long a sound file plays, read from its header: WAV (PCM sizes) and Ogg Vorbis (the last
// page's sample position over the sample rate).
#include <filesystem>
#include <optional>

namespace engine {

// Seconds; nullopt when the file is missing or not a WAV or Ogg Vorbis file this can read.
std::optional<double> soundFileSeconds(const std::filesystem::path& file);

} // namespace engine
