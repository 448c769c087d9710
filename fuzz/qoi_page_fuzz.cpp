// Fuzzes the atlas page decoder: any bytes are refused or decode band by band, never reading or
// writing outside the data or the band.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/page_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::sdl::QoiReader reader;
    std::string error;
    if (!reader.open(std::vector<std::uint8_t>(data, data + size), error)) return 0;
    const int pitch = reader.width() * 4;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(pitch) * engine::sdl::kBandRows);
    for (int y = 0; y < reader.height(); y += engine::sdl::kBandRows) {
        const int rows = std::min(engine::sdl::kBandRows, reader.height() - y);
        if (!reader.readRows(band.data(), pitch, rows, (size & 1) != 0)) break; // the data ran out
    }
    return 0;
}
