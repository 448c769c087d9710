// Fuzzes the atlas index reader: any text is refused with a message or gives sprites whose every
// number is finite and whose frames lie on a page the atlas has.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/sprite.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto atlas = engine::SpriteAtlas::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "data", error);
    if (!atlas) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto finite = [](double v) { return std::isfinite(v) && std::fabs(v) <= 16384; };
    if (!std::isfinite(atlas->scale()) || atlas->scale() <= 0) std::abort();
    for (const auto& [name, s] : atlas->all()) {
        if (!finite(s.width) || !finite(s.height) || !finite(s.originX) || !finite(s.originY)) std::abort();
        for (const auto& f : s.frames) {
            if (f.page < 0 || f.page >= static_cast<int>(atlas->pages().size())) std::abort();
            if (f.x < 0 || f.y < 0 || f.w < 0 || f.h < 0 || f.x + f.w > 16384 || f.y + f.h > 16384)
                std::abort();
            const engine::Rect r = s.keptRect(f);
            if (!finite(r.left) || !finite(r.right) || !finite(f.visLeft) || !finite(f.visRight))
                std::abort();
            // What drawing does with them: scaled to atlas pixels and rounded.
            (void)static_cast<int>(std::lround((r.right - r.left) * atlas->scale()));
        }
    }
    return 0;
}
