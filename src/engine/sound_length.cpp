#include "engine/sound_length.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio_index.hpp"

namespace engine {

namespace {

constexpr std::size_t kProbe = 64 * 1024; // headers sit in the first bytes, the last Ogg page in the last

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t le64(const unsigned char* p) {
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

std::vector<unsigned char> readAt(std::ifstream& in, std::uint64_t offset, std::size_t n) {
    std::vector<unsigned char> b(n);
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(n));
    b.resize(static_cast<std::size_t>(in.gcount()));
    return b;
}

std::optional<double> wavSeconds(const std::vector<unsigned char>& b, std::uint64_t fileSize) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    std::uint64_t pos = 12;
    while (pos + 8 <= b.size()) {
        const unsigned char* c = b.data() + pos;
        const std::uint32_t size = le32(c + 4);
        if (std::memcmp(c, "fmt ", 4) == 0 && pos + 8 + 12 <= b.size()) byteRate = le32(c + 8 + 8);
        if (std::memcmp(c, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A writer that streamed the file may leave the size open; the rest of the file is data.
            const std::uint64_t avail = fileSize - (pos + 8);
            const std::uint64_t bytes = size > avail ? avail : size;
            return static_cast<double>(bytes) / byteRate;
        }
        pos += 8 + std::uint64_t(size) + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<double> oggSeconds(const std::vector<unsigned char>& head,
                                 const std::vector<unsigned char>& tail) {
    // First page: the Vorbis identification header ("\x01vorbis", version, channels, rate).
    if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
    const std::size_t packet = 27 + std::size_t(head[26]);
    if (packet + 16 > head.size() || head[packet] != 1 ||
        std::memcmp(head.data() + packet + 1, "vorbis", 6) != 0)
        return std::nullopt;
    const std::uint32_t rate = le32(head.data() + packet + 12);
    if (rate == 0 || tail.size() < 27) return std::nullopt;
    // Last page: its granule position is the number of samples decoded by the end.
    for (std::size_t i = tail.size() - 27 + 1; i-- > 0;)
        if (std::memcmp(tail.data() + i, "OggS", 4) == 0)
            return static_cast<double>(le64(tail.data() + i + 6)) / rate;
    return std::nullopt;
}

// A length a sound could have; a header claiming more (an Ogg page whose sample position is not
// set, a damaged size) gives none.
std::optional<double> sane(std::optional<double> s) {
    if (!s || !(*s >= 0 && *s <= kMaxSoundSeconds)) return std::nullopt;
    return s;
}

std::optional<double> secondsOf(const std::vector<unsigned char>& head,
                                const std::vector<unsigned char>& tail, std::uint64_t size) {
    if (auto s = wavSeconds(head, size)) return sane(s);
    return sane(oggSeconds(head, tail));
}

} // namespace

std::optional<double> soundSeconds(const unsigned char* data, std::size_t size) {
    const std::size_t headSize = std::min(size, kProbe), tailAt = size - std::min(size, kProbe);
    return secondsOf(std::vector<unsigned char>(data, data + headSize),
                     std::vector<unsigned char>(data + tailAt, data + size), size);
}

std::optional<double> soundFileSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end <= 0) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(end);
    const auto head = readAt(in, 0, kProbe);
    const std::uint64_t tailAt = size > kProbe ? size - kProbe : 0;
    return secondsOf(head, readAt(in, tailAt, static_cast<std::size_t>(size - tailAt)), size);
}

} // namespace engine
