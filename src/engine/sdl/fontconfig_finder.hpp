#pragma once
// Font files found through fontconfig, by family and weight. Reading fontconfig's lists takes a
// while, so it starts at once on the tasks given and the first search waits for it. Once rested,
// the lists are let go (about 0.4 MB: the configuration and the caches mapped beside it) and a
// later search reads them again first.
#include <future>
#include <string>

#include "engine/sdl/font_finder.hpp"

struct _FcConfig;

namespace engine::sdl {

class FontconfigFinder final : public FontFinder {
public:
    explicit FontconfigFinder(Tasks& tasks);
    ~FontconfigFinder() override;
    FontconfigFinder(const FontconfigFinder&) = delete;
    FontconfigFinder& operator=(const FontconfigFinder&) = delete;

    // The best match for the family at that weight; says on stderr when another family stands in.
    std::string find(const std::string& family, bool bold) override;
    void rest() override;

private:
    _FcConfig* config(); // the font lists, once they have been read

    std::future<_FcConfig*> loading_;
    _FcConfig* config_ = nullptr;
    bool rested_ = false; // the lists were let go
};

} // namespace engine::sdl
